#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

#include "prayers/Tables.h"
#include "sequence/StepCode.h"

// The state of the prayer that the main window keeps and its units share, in parts: each
// unit is handed the parts it reads or writes. Counts and indexes are 16-bit, as the data
// files' limits are.

namespace Modes {
constexpr qint16 WayOfTheCross = 0;
constexpr qint16 Rosary = 1;
}  // namespace Modes

// The prayer and the day chosen.
struct Selection {
    qint16 Mode = Modes::WayOfTheCross;
    qint16 DayIndex = 1;  // 1 Sunday ... 7 Saturday
};

// The script of the chosen prayer and day, and where the walk through it stands.
struct ScriptWalk {
    QString ScriptName;     // the file last read, or tried: "ros4.gui"
    QList<StepCode> Steps;  // Steps[k - 1] is step k
    qint16 StepCount = 0;
    qint16 FirstStep = 0;  // 0 until a script has been loaded, then 1
    qint16 StepIndex = 0;
    char StepKind = 0;

    const StepCode& Step(int k) const { return Steps.at(k - 1); }
    bool ScriptLoaded() const { return FirstStep == 1 && StepCount >= 1; }
};

// What the person's clicks have made of the prayer.
struct PrayerFlags {
    bool Running = false;
    bool Paused = false;
    qint16 Resuming = 0;

    // Above 0 while the window's load or a choice of prayer or day sets the prayer up, and
    // while Finish restores the idle display. They let events run; a Start clicked meanwhile
    // would play a script about to be replaced, or under a text about to be replaced.
    int SettingUp = 0;

    // Counts every Finish, Pause and Exit. A chain of steps, or a step that lets events
    // run, compares it before going on: a change means the person has stopped the prayer.
    quint32 Interruptions = 0;
};

// How far the marker has gone in this prayer.
struct MarkerCounters {
    qint16 SmallBeadCount = 0;
    qint16 LargeBeadCount = 0;
    qint16 StationCount = 0;
};

// The colour table of the texts and the colour being written.
struct TextColours {
    QList<QByteArray> TextColors;  // TextColors[k - 1] is colour k, six hex digits BBGGRR
    QByteArray TextColor;
};

struct PrayerState : Selection,
                     ScriptWalk,
                     PrayerFlags,
                     MarkerCounters,
                     TextColours,
                     WeekdayTable,
                     MarkerTables {
    // The data folder with its trailing separator; every data file name is appended to it.
    QString FilesPath;
    QString TodayText;
    std::array<QString, 4> MysteryIntros;
    quint32 SoundDevice = 0;
};

// Marks the prayer as being set up for as long as it lives.
class SettingUpScope {
  public:
    explicit SettingUpScope(PrayerFlags& flags) : flags_(flags) { ++flags_.SettingUp; }
    ~SettingUpScope() { --flags_.SettingUp; }
    SettingUpScope(const SettingUpScope&) = delete;
    SettingUpScope& operator=(const SettingUpScope&) = delete;

  private:
    PrayerFlags& flags_;
};
