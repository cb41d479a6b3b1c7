/*
 * Each Damage takes a folder, harms one named entry in it and returns whether that worked.
 * Rewritten is the shared path for every change of content, and Both applies two damages in order,
 * stopping at the first that fails. The byte builders make hostile inputs from scratch or from
 * good bytes: a valid one-bit PNG of any size, a bitmap whose header claims far more pixel data
 * than follows, a wave file with a spoiled format chunk and scripts of 4-byte records. Take and
 * Differences let a test fingerprint a folder before and after a run and list by path what was
 * removed, changed or added.
 */
#include "tests/e2e/DamagedFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include "tests/fixtures/Files.h"

namespace damaged {

namespace {

QString PathIn(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

QByteArray Big32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray Little32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Little16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The CRC-32 that PNG chunks end with.
quint32 Crc32(const QByteArray& bytes) {
    // Reflected CRC-32 with polynomial 0xEDB88320, started at all ones and inverted at the end; 0u
    // - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only then, without a branch.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& body) {
    const QByteArray typed = type + body;
    // The length counts the body only, while the CRC covers the type and the body.
    return Big32(quint32(body.size())) + typed + Big32(Crc32(typed));
}

}  // namespace

Damage None() {
    return [](const QString&) { return true; };
}

Damage Removed(const QString& name) {
    return [name](const QString& folder) { return QFile::remove(PathIn(folder, name)); };
}

Damage Rewritten(const QString& name, const std::function<QByteArray(const QByteArray&)>& make) {
    return [name, make](const QString& folder) {
        const QString path = PathIn(folder, name);
        // Fails on a missing name or a folder, so a misspelled name shows as a failed damage
        // instead of a new file.
        if (!QFileInfo(path).isFile())
            return false;
        return fixtures::WriteBytes(path, make(fixtures::ReadBytes(path)));
    };
}

Damage Emptied(const QString& name) {
    return Rewritten(name, [](const QByteArray&) { return QByteArray(); });
}

Damage CutTo(const QString& name, qint64 length) {
    return Rewritten(name, [length](const QByteArray& bytes) { return bytes.left(length); });
}

Damage CutInsideARecord(const QString& name) {
    return Rewritten(name,
                     [](const QByteArray& bytes) { return bytes.left(bytes.size() / 2 | 1); });
}

Damage ZeroFilled(const QString& name) {
    return Rewritten(name, [](const QByteArray& bytes) { return QByteArray(bytes.size(), '\0'); });
}

Damage RandomBytes(const QString& name, quint32 seed) {
    return Rewritten(name, [seed](const QByteArray& bytes) {
        // A fresh generator from the seed each time, so the same seed gives the same noise; the
        // length stays that of the original.
        QRandomGenerator generator(seed);
        QByteArray noise(bytes.size(), '\0');
        for (char& byte : noise)
            byte = char(generator.bounded(256));
        return noise;
    });
}

Damage Appended(const QString& name, const QByteArray& more) {
    return Rewritten(name, [more](const QByteArray& bytes) { return bytes + more; });
}

Damage ReadOnly(const QString& name) {
    return [name](const QString& folder) {
        const QString path = PathIn(folder, name);
        const QFileDevice::Permissions readable =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const QFileDevice::Permissions enterable =
            QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        // A file becomes read-only for everyone; for a folder every file below is made read-only,
        // stopping at the first that fails, and the folder itself stays enterable so its contents
        // can still be read.
        if (!QFileInfo(path).isDir())
            return QFile::setPermissions(path, readable);
        QDirIterator files(path, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            if (!QFile::setPermissions(files.next(), readable))
                return false;
        return QFile::setPermissions(path, readable | enterable);
    };
}

Damage Both(const Damage& first, const Damage& second) {
    // The && short-circuits: the second damage is not applied when the first failed.
    return [first, second](const QString& folder) { return first(folder) && second(folder); };
}

QByteArray BilevelPng(int width, int height) {
    // The five bytes after width and height are bit depth 1, colour type 0 (grey) and zero for
    // compression, filter and interlace.
    const QByteArray header = Big32(quint32(width)) + Big32(quint32(height)) +
                              QByteArray("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey
    // Each row: filter type 0, then the row's bits, all set.
    const QByteArray row = QByteArray(1, '\0') + QByteArray((width + 7) / 8, '\xff');
    QByteArray pixels;
    pixels.reserve(row.size() * height);
    for (int y = 0; y < height; ++y)
        pixels += row;
    // qCompress gives a zlib stream after a length of its own, which PNG does not have.
    const QByteArray packed = qCompress(pixels, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n") + PngChunk("IHDR", header) + PngChunk("IDAT", packed) +
           PngChunk("IEND", QByteArray());
}

QByteArray BitmapClaiming(qint32 width, qint32 height) {
    const quint32 pixelBytes = 0xFFFFFF00u;  // as much as the header can say
    QByteArray info = Little32(40) + Little32(quint32(width)) + Little32(quint32(height)) +
                      Little16(1) + Little16(24) + Little32(0) + Little32(pixelBytes) +
                      Little32(2835) + Little32(2835) + Little32(0) + Little32(0);
    // The file length, 54 + 0xFFFFFF00, still fits in 32 bits, yet only 16 bytes of pixels
    // actually follow the 54 header bytes.
    return "BM" + Little32(14 + 40 + pixelBytes) + Little32(0) + Little32(14 + 40) + info +
           QByteArray(16, '\x7f');
}

QByteArray BrokenWaveHeader(const QByteArray& wave) {
    QByteArray broken = wave;
    // "RIFF", length, "WAVE", then the format chunk: its id, length and 16 bytes of body.
    for (qsizetype at = 12; at < 12 + 24 && at < broken.size(); ++at)
        broken[at] = '\xff';
    return broken;
}

QByteArray Repeated(const QByteArray& script, int records) {
    QByteArray longer;
    // Whole copies of the script are appended until there are enough 4-byte records, and the cut
    // drops the excess: a 10-byte script for 5 records grows to 20 bytes and stays 20.
    while (longer.size() < qsizetype(records) * 4)
        longer += script;
    return longer.left(qsizetype(records) * 4);
}

QByteArray WithUnknownKinds(const QByteArray& script) {
    const QList<QByteArray> unknown = {
        "3000", "9999", "X123", "    ", QByteArray(4, '\0'), "\xff\x30\x30\x31", "-001"};
    QByteArray mixed;
    // Each 4-byte record gets one of the seven unknown kinds in front of it, in turn; a trailing
    // piece shorter than 4 bytes is dropped, so an 8-byte script becomes "3000", its first record,
    // "9999", its second.
    for (qsizetype at = 0; at + 4 <= script.size(); at += 4)
        mixed += unknown.at((at / 4) % unknown.size()) + script.mid(at, 4);
    return mixed;
}

Fingerprint Take(const QString& folder) {
    Fingerprint print;
    const QDir root(folder);
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo info(path);
        // Permissions are part of every value, so a change of permissions alone shows as
        // "changed".
        const QByteArray permissions = QByteArray::number(int(info.permissions()), 16);
        if (info.isDir()) {
            print.insert(root.relativeFilePath(path), "folder " + permissions);
            continue;
        }
        QFile file(path);
        QCryptographicHash digest(QCryptographicHash::Sha256);
        // A file that cannot be read is still recorded, with its permissions, so it cannot drop
        // out of the comparison.
        if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file)) {
            print.insert(root.relativeFilePath(path), "unreadable " + permissions);
            continue;
        }
        print.insert(root.relativeFilePath(path), digest.result().toHex() + " " + permissions);
    }
    return print;
}

QStringList Differences(const Fingerprint& before, const Fingerprint& after) {
    QStringList differences;
    // Removed and changed paths come from before and added ones from after; the sort keeps the
    // list stable for comparisons and messages.
    for (auto was = before.cbegin(); was != before.cend(); ++was) {
        if (!after.contains(was.key()))
            differences.append(QStringLiteral("removed ") + was.key());
        else if (after.value(was.key()) != was.value())
            differences.append(QStringLiteral("changed ") + was.key());
    }
    for (auto now = after.cbegin(); now != after.cend(); ++now)
        if (!before.contains(now.key()))
            differences.append(QStringLiteral("added ") + now.key());
    differences.sort();
    return differences;
}

}  // namespace damaged
