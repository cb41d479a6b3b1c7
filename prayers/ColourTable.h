#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The colour table "coltex.txt": records of six bytes, each a colour written as six
// hexadecimal digits in blue-green-red order ("0000FF" is pure red).
namespace ColourTable {

// The records of the file in order; none when the file cannot be read or holds no record.
// A trailing partial record that counts as a record is padded with "0". The file is only
// ever opened for reading.
std::optional<QList<QByteArray>> Read(const QString& path);
std::optional<QList<QByteArray>> Parse(const QByteArray& bytes);

// Nine colours readable on the panel colour, for a table that cannot be read.
QList<QByteArray> BuiltIn();

}  // namespace ColourTable
