#pragma once

#include <QString>

#include <array>

#include "sequence/PrayerState.h"

namespace platform {
class Clock;
class MessageBoxes;
class Pictures;
}  // namespace platform
class GraphicalOption;
class PictureBox;
class QLabel;
class QRadioButton;
class StepMedia;

// The choice of prayer (the two prayer options) and of day (the seven day options), and
// the tables set up once when the window loads. Each choice sets up the title, the marker
// pictures, the opening picture, the introductory text and the step script anew.
class PrayerChoice {
  public:
    // What the choice reads and writes of the prayer's state: the tables it fills once, the
    // choice itself, and the script it reads for it.
    struct State {
        const QString& filesPath;  // the data folder with its trailing separator
        Selection& selection;
        WeekdayTable& weekdays;
        MarkerTables& markerTables;
        TextColours& colours;
        QString& todayText;
        ScriptWalk& walk;
        PrayerFlags& flags;  // SettingUp while a choice sets the prayer up
    };
    struct Controls {
        QLabel* lblTitulo;
        std::array<PictureBox*, 5> buttons;  // Start, Pause, Finish, Help, Exit: tooltips
        PictureBox* imgRos;                  // the beads or the stations
        PictureBox* imgBrillo;               // the marker
        std::array<GraphicalOption*, 2> optTembal;
        std::array<QRadioButton*, 7> Option1;
    };
    struct Services {
        platform::Clock& clock;
        platform::MessageBoxes& messages;
        platform::Pictures& pictures;
    };

    PrayerChoice(const State& state, const Controls& controls, const Services& services,
                 StepMedia& media);

    // Tooltips, weekday and marker tables, today's day, the first title, the colour table.
    void InitTables();
    // index 0 the Way of the Cross, 1 the Rosary; any other does nothing.
    void optTembal_Click(int index);
    // index 0 Sunday ... 6 Saturday.
    void Option1_Click(int index);

    // Selecting an option from code works as a click when it was not selected before: its
    // Click runs at once, nested. Selecting the selected option runs nothing.
    void SelectPrayer(int index);
    void SelectDay(int index);

    // Reads the script of the chosen prayer and day and sets the walk at its first step.
    void LoadScript();

    enum class TitleRow { InitTables, PrayerClick, DayClick };
    static QString Title(TitleRow row, qint16 mode, const QString& today, const QString& mysteries);

    static const QString ColourTableMessage;

  private:
    void SetTitle(TitleRow row);
    void ReadColourTable();
    void LoadMarkerPictures(const QString& picture, const QString& marker, int width, int height);
    void LoadPicture(PictureBox* box, const QString& fileName);

    State state_;
    Controls controls_;
    Services services_;
    StepMedia& media_;
};
