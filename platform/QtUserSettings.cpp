#include "platform/QtUserSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {

QtUserSettings::QtUserSettings()
    : QtUserSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/Orvalen/Orvalen.conf")) {}

QtUserSettings::QtUserSettings(const QString& path) : path_(path) {}

// A QSettings is opened for each read and write rather than kept: the file is read afresh
// and written at once, and no setting waits in memory for an orderly exit.
QString QtUserSettings::Value(const QString& key) {
    const QSettings settings(path_, QSettings::IniFormat);
    return settings.value(key).toString();
}

void QtUserSettings::SetValue(const QString& key, const QString& value) {
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

}  // namespace platform
