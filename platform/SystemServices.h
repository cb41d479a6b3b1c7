#pragma once

#include <QWidget>
#include <memory>

#include "platform/LocalSystemFolders.h"
#include "platform/QtShell.h"
#include "platform/QtUserSettings.h"
#include "platform/Services.h"

namespace platform {

class QtSoundDevices;
class DBusScreenSaver;
class LocalSingleInstance;

class QtMessageBoxes : public MessageBoxes {
  public:
    void Show(const QString& text) override;
    // The text as it appears on screen: a single carriage return is a line break.
    static QString ScreenText(const QString& text);
    // The line written to standard error for each message: "Orvalen: " and the text, each
    // line break written as \n and each backslash as \\, ended by a line feed, in UTF-8.
    static QByteArray StandardErrorLine(const QString& text);
};

class QtEvents : public Events {
  public:
    void Process() override;
};

class QtPictures : public Pictures {
  public:
    QImage Load(const QString& path) override;
};

class SystemClock : public Clock {
  public:
    QDateTime Now() override { return QDateTime::currentDateTime(); }
    qint64 MonotonicMs() override;
};

class QtDisplay : public Display {
  public:
    int ColourDepth() override;
    int LogicalDpi() override;
};

class QtProcessControl : public ProcessControl {
  public:
    [[noreturn]] void EndProcess(int exitCode) override;
    bool Ended() const override { return false; }
};

// Owns the real services for the life of the program.
class SystemServices {
  public:
    SystemServices();
    ~SystemServices();
    Services& Get() { return services_; }

  private:
    std::unique_ptr<QtSoundDevices> sound_;
    QtMessageBoxes messages_;
    QtEvents events_;
    QtPictures pictures_;
    SystemClock clock_;
    QtProcessControl process_;
    QtDisplay display_;
    std::unique_ptr<LocalSingleInstance> instance_;
    QtShell shell_;
    LocalSystemFolders folders_;
    std::unique_ptr<DBusScreenSaver> screenSaver_;
    QtUserSettings settings_;
    Services services_;
};

}  // namespace platform
