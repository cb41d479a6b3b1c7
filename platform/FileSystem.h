#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file operations of the first-run set-up, with the Windows meanings the program relies
// on. Each operation that can fail returns false and puts into *error a Spanish sentence
// that names the file and the system's reason.
namespace FileSystem {

// A file that a folder listing of normal files shows: not a folder, not hidden (on Linux a
// name starting with "."), not a socket, device or broken link.
bool IsNormalFile(const QString& path);

// Names sorted as NTFS lists them: compared after upper-casing (then as they are, so that
// the order is the same on every run).
QStringList SortAsListed(QStringList names);

// The names of the normal files in a folder, sorted as listed; none for a missing folder.
QStringList ListNormalFiles(const QString& folder);

// File attributes "normal": the file becomes writable by its owner. Fails for a file that
// is not there.
bool MakeNormal(const QString& path, QString* error);

bool ReadWhole(const QString& path, QByteArray* bytes, QString* error);

// Writes the whole file or nothing: the bytes go to a temporary file that is flushed to
// disk and then renamed over the target. A target that exists but may not be written, or
// is read-only, is refused, as Windows refuses to write a read-only file.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error);

// Copies source over target, replacing a target of that name.
bool CopyReplacing(const QString& source, const QString& target, QString* error);

// Renames source to target in one step, replacing target: either the old target or the
// whole source stands under the target's name, never a mixture. A read-only target is
// refused, as Windows refuses to copy over a read-only file.
bool MoveReplacing(const QString& source, const QString& target, QString* error);

// Deletes a file; a file that is not there is an error, as on Windows.
bool Remove(const QString& path, QString* error);

}  // namespace FileSystem
