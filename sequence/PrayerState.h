#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

// A step code: four single-byte characters. The first selects the kind of step, the
// whole code is the stem of the step's data file. Codes are compared byte for byte.
using StepCode = QByteArray;

namespace StepKinds {
constexpr char Picture = '0';
constexpr char Text = '1';
constexpr char Sound = '2';
}  // namespace StepKinds

namespace Modes {
constexpr qint16 WayOfTheCross = 0;
constexpr qint16 Rosary = 1;
}  // namespace Modes

// Where the marker goes for one bead or station: offsets in twips within the bead or
// station picture.
struct MarkerPos {
    qint16 top;
    qint16 left;
};

// The state of the prayer that the main window keeps and its units share. Counts and
// indexes are 16-bit, as the data files' limits are.
struct PrayerState {
    // The data folder with its trailing separator; every data file name is appended to it.
    QString FilesPath;

    QList<StepCode> Steps;  // Steps[k - 1] is step k
    qint16 StepCount = 0;
    qint16 FirstStep = 0;  // 0 until a script has been loaded, then 1
    qint16 StepIndex = 0;
    char StepKind = 0;

    bool Running = false;
    bool Paused = false;
    qint16 Resuming = 0;

    qint16 Mode = Modes::WayOfTheCross;
    qint16 DayIndex = 1;  // 1 Sunday ... 7 Saturday
    QString TodayText;
    std::array<QString, 7> DayNames;
    std::array<QString, 7> DayMysteryNames;
    std::array<qint16, 7> DayMysterySet{};
    std::array<QString, 4> MysteryIntros;

    quint32 SoundDevice = 0;

    qint16 SmallBeadCount = 0;
    qint16 LargeBeadCount = 0;
    qint16 StationCount = 0;
    std::array<MarkerPos, 50> SmallBeadPos{};
    std::array<MarkerPos, 5> LargeBeadPos{};
    std::array<MarkerPos, 14> StationPos{};

    // Above 0 while the window's load or a choice of prayer or day sets the prayer up, and
    // while Finish restores the idle display. They let events run; a Start clicked meanwhile
    // would play a script about to be replaced, or under a text about to be replaced.
    int SettingUp = 0;

    // Counts every Finish, Pause and Exit. A chain of steps, or a step that lets events
    // run, compares it before going on: a change means the person has stopped the prayer.
    quint32 Interruptions = 0;

    QList<QByteArray> TextColors;  // TextColors[k - 1] is colour k, six hex digits BBGGRR
    QByteArray TextColor;

    const StepCode& Step(int k) const { return Steps.at(k - 1); }
    bool ScriptLoaded() const { return FirstStep == 1 && StepCount >= 1; }
};

// Marks the prayer as being set up for as long as it lives.
class SettingUpScope {
  public:
    explicit SettingUpScope(PrayerState& state) : state_(state) { ++state_.SettingUp; }
    ~SettingUpScope() { --state_.SettingUp; }
    SettingUpScope(const SettingUpScope&) = delete;
    SettingUpScope& operator=(const SettingUpScope&) = delete;

  private:
    PrayerState& state_;
};
