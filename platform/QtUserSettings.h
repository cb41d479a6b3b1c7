#pragma once

#include <QString>

#include "platform/UserSettings.h"

namespace platform {

// UserSettings in an INI file: "Orvalen/Orvalen.conf" in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), or the file given.
class QtUserSettings : public UserSettings {
  public:
    QtUserSettings();
    explicit QtUserSettings(const QString& path);

    QString Value(const QString& key) override;
    void SetValue(const QString& key, const QString& value) override;

    const QString& Path() const { return path_; }

  private:
    QString path_;
};

}  // namespace platform
