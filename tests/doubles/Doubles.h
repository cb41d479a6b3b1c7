#pragma once

#include <QHash>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <functional>
#include <map>

#include "platform/Services.h"

namespace doubles {

// A sound device whose mode the test sets. Every open succeeds unless the file name is
// listed as missing; ids run from 1 and are never reused.
class FakeSoundDevices : public platform::SoundDevices {
  public:
    quint32 Open(const QString& path) override;
    bool Play(quint32 device) override;
    quint32 Mode(quint32 device) override;
    bool Stop(quint32 device) override;
    bool Close(quint32 device) override;
    void SetPace(double value) override { pace = value; }
    int OutputCount() override { return outputs; }

    // Ends the sound of the device: its mode reads stopped from now on.
    void Finish(quint32 device);
    // Cuts the sound of the device off: its mode reads failed until it is stopped.
    void Fail(quint32 device);
    bool IsOpen(quint32 device) const { return open_.count(device) != 0; }
    int OpenCount() const { return static_cast<int>(open_.size()); }

    QSet<QString> missing;  // file names (e.g. "2023.wav") that fail to open
    QStringList opened;     // file names in the order they were opened
    QStringList played;     // file names in the order they were played
    int outputs = 1;
    double pace = 1.0;

  private:
    struct Device {
        QString name;
        quint32 mode;
    };
    std::map<quint32, Device> open_;
    quint32 nextId_ = 1;
};

class RecordingMessageBoxes : public platform::MessageBoxes {
  public:
    void Show(const QString& text) override {
        shown.append(text);
        if (onShow)
            onShow(text);
    }
    QStringList shown;
    std::function<void(const QString&)> onShow;
};

// Processes the real events, then runs the test's hook: the place to click a button
// "while" a step lets events run.
class ScriptedEvents : public platform::Events {
  public:
    void Process() override;
    int calls = 0;
    std::function<void(int call)> hook;
};

// Pictures of a size set per file name (2 x 2 otherwise); names listed as missing fail.
class FakePictures : public platform::Pictures {
  public:
    QImage Load(const QString& path) override;
    QSet<QString> missing;
    QHash<QString, QSize> sizes;
    QStringList loaded;  // file names in the order they were loaded
};

class FixedClock : public platform::Clock {
  public:
    QDateTime Now() override { return now; }
    QDateTime now{QDate(2026, 12, 10), QTime(10, 0)};  // a Thursday

    // The monotonic clock moves on by monotonicStepMs after every reading; the readings
    // given are kept in order.
    qint64 MonotonicMs() override;
    qint64 monotonicMs = 0;
    qint64 monotonicStepMs = 0;
    QList<qint64> monotonicReadings;
};

class RecordingProcessControl : public platform::ProcessControl {
  public:
    void EndProcess(int exitCode) override {
        ++ends;
        lastExitCode = exitCode;
    }
    bool Ended() const override { return ends > 0; }
    int ends = 0;
    int lastExitCode = -1;
};

class FixedDisplay : public platform::Display {
  public:
    int ColourDepth() override { return depth; }
    int LogicalDpi() override { return dpi; }
    int depth = 24;
    int dpi = 96;
};

// Another copy runs when the test says so; records the requests to raise.
class FakeSingleInstance : public platform::SingleInstance {
  public:
    bool Claim() override { return !otherCopyRuns; }
    void Listen(std::function<void()> raise) override { raiseHere = std::move(raise); }
    bool AskOtherCopyToRaise() override {
        ++raiseRequests;
        return otherCopyRuns;
    }
    bool otherCopyRuns = false;
    int raiseRequests = 0;
    std::function<void()> raiseHere;
};

// Records the programs started; Running() answers what the test sets until Stop().
class FakeShell : public platform::Shell {
  public:
    bool Start(const QString& program, const QString& workingFolder, QString* error) override;
    bool Running() override;
    void Stop() override {
        ++stops;
        running = false;
    }
    std::optional<int> ExitCode() override { return running ? std::nullopt : exitCode; }

    QString startError;  // when set, Start fails with this reason
    bool running = false;
    std::optional<int> exitCode = 0;  // what the package ended with
    QStringList started;              // "program in folder", in order
    int runningChecks = 0;
    int stops = 0;
    // Called at every Running(), with the number of the check, before it answers.
    std::function<void(int check)> onRunningCheck;
};

// Folders the test chose; nothing is created.
class FakeSystemFolders : public platform::SystemFolders {
  public:
    QString WindowsFolder() override { return windows; }
    QString SystemFolder() override { return system; }
    QString windows;
    QString system;
};

// Records the holds and releases; held says whether the screen saver is held off now.
class RecordingScreenSaver : public platform::ScreenSaver {
  public:
    void HoldOff(const QString& reason) override;
    void Release() override;
    bool held = false;
    QStringList calls;  // "hold <reason>" and "release", in order, the repeated ones included
};

// Settings kept in memory, as a fresh user's are at first.
class MemorySettings : public platform::UserSettings {
  public:
    QString Value(const QString& key) override { return values.value(key); }
    void SetValue(const QString& key, const QString& value) override { values[key] = value; }
    QHash<QString, QString> values;
};

// Every double, wired as the platform services.
struct TestServices {
    FakeSoundDevices sound;
    RecordingMessageBoxes messages;
    ScriptedEvents events;
    FakePictures pictures;
    FixedClock clock;
    RecordingProcessControl process;
    FixedDisplay display;
    FakeSingleInstance instance;
    FakeShell shell;
    FakeSystemFolders folders;
    RecordingScreenSaver screenSaver;
    MemorySettings settings;
    platform::Services services{sound,   messages, events, pictures, clock,       process,
                                display, instance, shell,  folders,  screenSaver, settings};
};

}  // namespace doubles
