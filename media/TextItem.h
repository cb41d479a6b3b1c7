#pragma once

#include <QByteArray>
#include <optional>

// A text file holds one item in free-format input syntax. After blanks (spaces and tabs),
// an item that opens with a double quote runs to the next double quote, commas and line
// breaks included (to the end of the file when none follows); any other item ends at a
// comma or a carriage return, its trailing spaces removed. A file with nothing but blanks
// holds no item.
namespace TextItem {

std::optional<QByteArray> Parse(const QByteArray& bytes);

// The item of a file; none when the file cannot be read or holds no item. Files larger
// than a text can be are not read whole: only what an item can use.
std::optional<QByteArray> Read(const QString& path);

}  // namespace TextItem
