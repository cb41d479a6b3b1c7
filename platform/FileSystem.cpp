#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace FileSystem {
namespace {

bool Fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

QString Missing(const QString& path) {
    return QStringLiteral("No se encuentra el archivo \"%1\".").arg(path);
}

// The Windows read-only attribute is a file without its owner's write permission (the one
// MakeNormal gives back). It is read from the permissions themselves: root may write any
// file, yet a read-only file is not to be replaced.
bool IsReadOnly(const QFileInfo& info) {
    return !info.permissions().testFlag(QFileDevice::WriteOwner);
}

}  // namespace

bool IsNormalFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

QStringList SortAsListed(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int upper = a.toUpper().compare(b.toUpper());
        return upper != 0 ? upper < 0 : a < b;
    });
    return names;
}

QStringList ListNormalFiles(const QString& folder) {
    // Without QDir::Hidden and QDir::System the listing leaves out names starting with ".",
    // sockets, devices and broken links, as a Windows listing of normal files leaves out
    // hidden and system files.
    return SortAsListed(QDir(folder).entryList(QDir::Files, QDir::Unsorted));
}

bool MakeNormal(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists())
        return Fail(error, Missing(path));
    if (!file.setPermissions(file.permissions() | QFileDevice::WriteOwner))
        return Fail(error,
                    QStringLiteral("No se pueden cambiar los atributos del archivo \"%1\" (%2).")
                        .arg(path, file.errorString()));
    return true;
}

bool ReadWhole(const QString& path, QByteArray* bytes, QString* error) {
    QFile file(path);
    if (!file.exists())
        return Fail(error, Missing(path));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("No se puede leer el archivo \"%1\" (%2).")
                               .arg(path, file.errorString()));
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fail(error, QStringLiteral("No se puede leer el archivo \"%1\" (%2).")
                               .arg(path, file.errorString()));
    return true;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
    const auto refused = [&](const QString& reason) {
        return Fail(
            error,
            QStringLiteral("No se puede escribir el archivo \"%1\" (%2).").arg(path, reason));
    };
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable() || IsReadOnly(existing)))
        return refused(QStringLiteral("Permission denied"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return refused(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return refused(reason);
    }
    // commit() flushes the temporary file to disk before it renames it over the target.
    if (!file.commit())
        return refused(file.errorString());
    return true;
}

bool CopyReplacing(const QString& source, const QString& target, QString* error) {
    QByteArray bytes;
    return ReadWhole(source, &bytes, error) && WriteWhole(target, bytes, error);
}

bool MoveReplacing(const QString& source, const QString& target, QString* error) {
    if (!QFileInfo::exists(source))
        return Fail(error, Missing(source));
    const auto refused = [&](const QString& reason) {
        return Fail(error,
                    QStringLiteral("No se puede reemplazar el archivo \"%1\" por \"%2\" (%3).")
                        .arg(target, source, reason));
    };
    const QFileInfo existing(target);
    if (existing.exists() && IsReadOnly(existing))
        return refused(QStringLiteral("Permission denied"));
    // rename() replaces the target in one step, which QFile::rename does not do.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) !=
        0)
        return refused(qt_error_string(errno));
    return true;
}

bool Remove(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists())
        return Fail(error, Missing(path));
    if (!file.remove())
        return Fail(error, QStringLiteral("No se puede borrar el archivo \"%1\" (%2).")
                               .arg(path, file.errorString()));
    return true;
}

}  // namespace FileSystem
