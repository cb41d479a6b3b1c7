#pragma once

#include <QString>

namespace modComun {

// The size of the buffer the value is read into: a value is cut to 254 characters.
constexpr int IniBufferSize = 255;

// The value of key in section of an INI file; the default when the key, the section or
// the file is missing and also when the value is empty.
QString ReadIniValue(const QString& file, const QString& section, const QString& key,
                     const QString& defaultValue = QString());

// Writes key=value into section; whether the write succeeded is not looked at.
void WriteIniValue(const QString& file, const QString& section, const QString& key,
                   const QString& value);

}  // namespace modComun
