#pragma once

#include <QByteArray>
#include <QString>

// INI files read and written with the rules of the Windows profile functions, over the
// file's bytes in Windows-1252.
//
// Reading: section and key names match ignoring case; the first matching section and the
// first matching key in it win; blanks around names and values are trimmed; one matching
// outer pair of " or ' around a value is removed; a line whose first non-blank is ";" is a
// comment and a line without "=" is no key. A missing key, section or file gives the
// default with its trailing blanks removed. The result is cut to bufferSize - 1
// characters, as it would be in a buffer of bufferSize characters with its closing NUL.
//
// Writing: a missing section is appended at the end as "[section]" and "key=value" with no
// blank line; a new key goes after the last key of its section; an existing key keeps its
// place and its spelling and gets the value exactly as given. Every other line stays as it
// was; every line ends in CR LF.
namespace Profile {

QString ReadValue(const QByteArray& ini, const QString& section, const QString& key,
                  const QString& defaultValue, int bufferSize);

QByteArray WriteValue(const QByteArray& ini, const QString& section, const QString& key,
                      const QString& value);

// Over a file: a file that is missing or cannot be read reads as an empty one.
QString ReadFileValue(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue, int bufferSize);

// A missing file is created. False when the file cannot be read or written; then it is
// left as it was.
bool WriteFileValue(const QString& path, const QString& section, const QString& key,
                    const QString& value);

}  // namespace Profile
