#pragma once

#include "sequence/PrayerState.h"

namespace platform {
class Events;
}
class PictureBox;
class RichTextBox;

// The introductory text shown before a prayer and after it: for the Rosary a heading, the
// day's passage on prayer, the day with its mysteries and their introduction; for the Way
// of the Cross a heading and the day's passage of the Passion.
class IntroText {
  public:
    // What the introductory text reads of the prayer's state, and the introductions of the
    // four mystery sets, which it writes on first use.
    struct State {
        const Selection& selection;
        const WeekdayTable& weekdays;
        std::array<QString, 4>& mysteryIntros;
    };
    struct Controls {
        RichTextBox* txtTexto;
        PictureBox* cmdComenzar;  // takes the focus once the text is written
    };

    IntroText(const State& state, const Controls& controls, platform::Events& events);

    // Replaces the text box's content for the selected prayer and day, locks the box and
    // gives the focus to Start.
    void ShowIntroText();

  private:
    void WriteRosaryHeading();
    void WriteDayMysteries();
    void FillMysteryIntros();

    State state_;
    Controls controls_;
    platform::Events& events_;
};
