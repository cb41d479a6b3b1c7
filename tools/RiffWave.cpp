/*
 * Builds RIFF WAVE files around 16-bit mono samples and reads their chunk fields back. PcmFile and
 * Mp3File fill a "fmt " body with the little-endian writers, wrap it and the data with
 * AppendChunk, and give the chunk list to RiffWaveFile for the outer header. Mp3File first checks
 * the rate, pipes the raw samples through the lame command, and adds a "fact" chunk with the input
 * sample count. Inspect walks the chunks of any such file into an Info, and Seconds derives the
 * length from it.
 */
#include "tools/RiffWave.h"

#include <QProcess>
#include <QStringList>

namespace RiffWave {

namespace {

void AppendLittle16(QByteArray& bytes, quint16 value) {
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

void AppendLittle32(QByteArray& bytes, quint32 value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xff));
}

// Rebuilds the value from the highest byte down, shifting each one up: bytes 10 27 00 00 give
// 0x2710, which is 10000. The four bytes from at must lie inside the array.
quint32 Little32(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

quint16 Little16(const QByteArray& bytes, qsizetype at) {
    return quint16(quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8));
}

// The size field counts the body only, never the pad byte. A 3-byte body gives 4 id bytes, size 3,
// the body and one zero, 12 bytes in all, so the next chunk starts on an even offset.
void AppendChunk(QByteArray& bytes, const char* id, const QByteArray& body) {
    bytes.append(id, 4);
    AppendLittle32(bytes, quint32(body.size()));
    bytes.append(body);
    if (body.size() % 2 != 0)
        bytes.append('\0');  // chunks start on even offsets
}

// The RIFF size covers "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself,
// hence 4 plus the chunk bytes.
QByteArray RiffWaveFile(const QByteArray& chunks) {
    QByteArray file("RIFF");
    AppendLittle32(file, quint32(4 + chunks.size()));
    file.append("WAVE");
    file.append(chunks);
    return file;
}

// An MPEG audio frame starts with 11 set sync bits.
bool StartsWithMpegFrame(const QByteArray& bytes) {
    return bytes.size() >= 4 && quint8(bytes[0]) == 0xff && (quint8(bytes[1]) & 0xe0) == 0xe0;
}

bool IsMpeg2Rate(int sampleRate) {
    return sampleRate == 16000 || sampleRate == 22050 || sampleRate == 24000;
}

// The rate goes to lame in kilohertz, so 22050 becomes 22.05 and 16000 becomes 16, and the bit
// rate goes in kilobits, so 48000 becomes 48. None of these values holds a space, so splitting the
// argument string on spaces keeps each one whole.
std::optional<QByteArray> EncodeWithLame(const QByteArray& samples, int sampleRate, int bitRate,
                                         QString* error) {
    // Raw PCM in, bare MPEG frames out: constant bit rate, no leading tag frame, and the
    // input rate kept, so that the frame sizes follow from the bit rate.
    const QString kiloHertz = QString::number(sampleRate / 1000.0);
    const QStringList arguments =
        QStringLiteral(
            "--quiet -r -s %1 --bitwidth 16 --signed --little-endian -m m "
            "--cbr -b %2 --resample %1 -t - -")
            .arg(kiloHertz)
            .arg(bitRate / 1000)
            .split(QLatin1Char(' '));
    QProcess lame;
    lame.start(QStringLiteral("lame"), arguments);
    if (!lame.waitForStarted()) {
        *error = QStringLiteral("lame could not be started: ") + lame.errorString();
        return std::nullopt;
    }
    lame.write(samples);
    lame.closeWriteChannel();
    if (!lame.waitForFinished(120000) || lame.exitStatus() != QProcess::NormalExit ||
        lame.exitCode() != 0) {
        *error =
            QStringLiteral("lame failed: ") + QString::fromLocal8Bit(lame.readAllStandardError());
        return std::nullopt;
    }
    const QByteArray frames = lame.readAllStandardOutput();
    // The output bytes themselves are checked, so empty output, or output that does not open with
    // a frame sync, fails even when lame exited cleanly.
    if (!StartsWithMpegFrame(frames)) {
        *error = QStringLiteral("lame wrote no MPEG frames, %1 bytes").arg(frames.size());
        return std::nullopt;
    }
    return frames;
}

}  // namespace

QByteArray PcmFile(const QByteArray& samples, int sampleRate) {
    QByteArray format;
    AppendLittle16(format, FormatPcm);
    AppendLittle16(format, 1);                        // channels
    AppendLittle32(format, quint32(sampleRate));      // samples per second
    AppendLittle32(format, quint32(sampleRate * 2));  // average bytes per second
    AppendLittle16(format, 2);                        // block align
    AppendLittle16(format, 16);                       // bits per sample
    QByteArray chunks;
    AppendChunk(chunks, "fmt ", format);
    AppendChunk(chunks, "data", samples);
    return RiffWaveFile(chunks);
}

std::optional<QByteArray> Mp3File(const QByteArray& samples, int sampleRate, int bitRate,
                                  QString* error, OddData oddData) {
    if (!IsMpeg2Rate(sampleRate)) {
        *error = QStringLiteral("%1 Hz is no MPEG-2 sample rate").arg(sampleRate);
        return std::nullopt;
    }
    std::optional<QByteArray> frames = EncodeWithLame(samples, sampleRate, bitRate, error);
    if (!frames)
        return std::nullopt;
    // With ZeroByte the zero joins the frames, which makes the data even, so AppendChunk adds no
    // pad and the chunk size counts the zero. With PadByte an odd length is left to AppendChunk's
    // pad.
    if (oddData == OddData::ZeroByte && frames->size() % 2 != 0)
        frames->append('\0');

    // MPEGLAYER3WAVEFORMAT: the common part, then the Layer-3 fields.
    // An MPEG-2 Layer III frame holds 576 samples: 72 * bit rate / sample rate bytes,
    // one more when lame pads it as the standard says.
    constexpr int layer3BytesFactor = 72;
    QByteArray format;
    AppendLittle16(format, FormatMpegLayer3);
    AppendLittle16(format, 1);                     // channels
    AppendLittle32(format, quint32(sampleRate));   // samples per second
    AppendLittle32(format, quint32(bitRate / 8));  // average bytes per second
    AppendLittle16(format, 1);                     // block align
    AppendLittle16(format, 0);                     // bits per sample
    AppendLittle16(format, 12);                    // size of what follows
    AppendLittle16(format, 1);                     // wID: MPEGLAYER3_ID_MPEG
    AppendLittle32(format, 0);                     // fdwFlags: MPEGLAYER3_FLAG_PADDING_ISO
    // Integer arithmetic: 72 * 48000 / 16000 gives 216 bytes, while at 22050 Hz 72 * 48000 / 22050
    // is 156.73 and is stored as 156.
    AppendLittle16(format,                         // nBlockSize: one frame without padding
                   quint16(layer3BytesFactor * bitRate / sampleRate));
    AppendLittle16(format, 1);     // nFramesPerBlock
    AppendLittle16(format, 1105);  // nCodecDelay: encoder and decoder delay
    QByteArray fact;
    AppendLittle32(fact, quint32(samples.size() / 2));  // length in samples

    QByteArray chunks;
    AppendChunk(chunks, "fmt ", format);
    AppendChunk(chunks, "fact", fact);
    AppendChunk(chunks, "data", *frames);
    return RiffWaveFile(chunks);
}

// For example, 24000 fact samples at 16000 Hz give 1.5 s. A PCM file without "fact" and with 64000
// data bytes at 32000 bytes a second gives 2.0 s. The result is zero when neither path has a rate.
double Info::Seconds() const {
    if (factSamples >= 0 && sampleRate > 0)
        return double(factSamples) / sampleRate;
    if (bytesPerSecond > 0)
        return double(dataBytes) / bytesPerSecond;
    return 0.0;
}

// Needs the 12-byte header with "WAVE" at offset 8, then reads 8-byte chunk headers while one
// fits. A later chunk with the same id overwrites an earlier one. A "fmt " or "fact" chunk that is
// too short or cut off is skipped, and a cut-off "data" chunk counts only the bytes present.
std::optional<Info> Inspect(const QByteArray& file) {
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    Info info;
    bool haveFormat = false, haveData = false;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        // The size is held as qint64, so the unsigned 32-bit value never turns negative. A size
        // running past the end pushes the next offset beyond the file and ends the loop.
        const qint64 length = Little32(file, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && length >= 16 && body + 16 <= file.size()) {
            info.formatTag = Little16(file, body);
            info.channels = Little16(file, body + 2);
            info.sampleRate = int(Little32(file, body + 4));
            info.bytesPerSecond = Little32(file, body + 8);
            info.bitsPerSample = Little16(file, body + 14);
            haveFormat = true;
        } else if (id == "fact" && length >= 4 && body + 4 <= file.size()) {
            info.factSamples = Little32(file, body);
        } else if (id == "data") {
            info.dataBytes = qMin<qint64>(length, file.size() - body);
            haveData = true;
        }
        // Odd bodies are followed by a pad byte: a 3-byte chunk whose body starts at 44 puts the
        // next header at 48.
        at = body + length + (length % 2);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return info;
}

}  // namespace RiffWave
