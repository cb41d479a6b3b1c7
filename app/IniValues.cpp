/*
 * Thin wrappers over Profile that read and write single INI values, reading through a buffer of
 * IniBufferSize.
 */
#include "app/IniValues.h"

#include "platform/Profile.h"

namespace modComun {

QString ReadIniValue(const QString& file, const QString& section, const QString& key,
                     const QString& defaultValue) {
    const QString value = Profile::ReadFileValue(file, section, key, defaultValue, IniBufferSize);
    // An empty result is replaced by the default, so an empty value and a missing key read the
    // same.
    return value.isEmpty() ? defaultValue : value;
}

void WriteIniValue(const QString& file, const QString& section, const QString& key,
                   const QString& value) {
    Profile::WriteFileValue(file, section, key, value);
}

}  // namespace modComun
