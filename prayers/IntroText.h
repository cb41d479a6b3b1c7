#pragma once

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
struct Services;
}

// The introductory text shown before a prayer and after it: for the Rosary a heading, the
// day's passage on prayer, the day with its mysteries and their introduction; for the Way
// of the Cross a heading and the day's passage of the Passion.
class IntroText {
  public:
    IntroText(PrayerState& state, MainControls& controls, platform::Services& services);

    // Replaces the text box's content for the selected prayer and day, locks the box and
    // gives the focus to Start.
    void ShowIntroText();

  private:
    void WriteRosaryHeading();
    void WriteDayMysteries();
    void FillMysteryIntros();

    PrayerState& state_;
    MainControls& controls_;
    platform::Services& services_;
};
