#pragma once

// Damage done to a copy of an application folder, file by file, and the fingerprint of a
// folder that shows afterwards what a run of the program changed in it.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace damaged {

// Damages the application folder given; false when the damage could not be made. File
// names are relative to the application folder ("Files/ros1.gui").
using Damage = std::function<bool(const QString& folder)>;

Damage None();
Damage Removed(const QString& name);
Damage Emptied(const QString& name);
// Cut to about half its length, to an odd length, so that the cut falls inside a record.
Damage CutInsideARecord(const QString& name);
Damage CutTo(const QString& name, qint64 length);
Damage ZeroFilled(const QString& name);
// The same length of bytes from a generator seeded with `seed`.
Damage RandomBytes(const QString& name, quint32 seed);
Damage Appended(const QString& name, const QByteArray& bytes);
// The file's content replaced by make(its old content).
Damage Rewritten(const QString& name, const std::function<QByteArray(const QByteArray&)>& make);
// The folder and everything in it without any write permission.
Damage ReadOnly(const QString& name);
Damage Both(const Damage& first, const Damage& second);

// Pictures and sounds that lie about themselves.
// A PNG of width x height pixels, one bit per pixel, all white (small: it compresses well).
QByteArray BilevelPng(int width, int height);
// A bitmap header that claims width x height pixels of 24 bits, followed by a few bytes.
QByteArray BitmapClaiming(qint32 width, qint32 height);
// The WAVE file with its format chunk overwritten by 0xFF bytes, "RIFF....WAVE" kept.
QByteArray BrokenWaveHeader(const QByteArray& wave);
// A step script of `records` 4-byte records: the script repeated and cut to length.
QByteArray Repeated(const QByteArray& script, int records);
// The script with a record of every kind the program does not know before each record.
QByteArray WithUnknownKinds(const QByteArray& script);

// Every file and folder under the folder, by relative path: a digest of the content and
// the permissions of files, "folder" and the permissions for folders.
using Fingerprint = QMap<QString, QByteArray>;
Fingerprint Take(const QString& folder);
// What differs: "added X", "changed X", "removed X", sorted.
QStringList Differences(const Fingerprint& before, const Fingerprint& after);

}  // namespace damaged
