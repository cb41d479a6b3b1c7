#pragma once

#include <QString>

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
struct Services;
}
class StepMedia;

// The choice of prayer (the two prayer options) and of day (the seven day options), and
// the tables set up once when the window loads. Each choice sets up the title, the marker
// pictures, the opening picture, the introductory text and the step script anew.
class PrayerChoice {
  public:
    PrayerChoice(PrayerState& state, MainControls& controls, platform::Services& services,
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

    enum class TitleRow { InitTables, PrayerClick, DayClick };
    static QString Title(TitleRow row, qint16 mode, const QString& today, const QString& mysteries);

    static const QString ColourTableMessage;

  private:
    void SetTitle(TitleRow row);
    void ReadColourTable();
    void LoadMarkerPictures(const QString& picture, const QString& marker, int width, int height);
    void LoadPicture(class PictureBox* box, const QString& fileName);

    PrayerState& state_;
    MainControls& controls_;
    platform::Services& services_;
    StepMedia& media_;
};
