#pragma once

#include <functional>

#include <QString>

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
struct Services;
}
class ControlButtons;
class PrayerChoice;
class StepMedia;

// The main window's load: hands a second copy over to the first, refuses to run without a
// sound device, sets the data folder, selects today's Rosary, warns about the display, and
// leaves the window idle.
class MainWindowLoad {
  public:
    // bringForward: what a second copy's request brings to the front (the main window, or
    // the help window while it stands in for it).
    MainWindowLoad(PrayerState& state, MainControls& controls, platform::Services& services,
                   ControlButtons& buttons, PrayerChoice& choice, StepMedia& media,
                   std::function<void()> bringForward);

    // Returns false when the load ended the program (a second copy, no sound device).
    bool Load(const QString& applicationFolder);
    void CheckColourDepth();
    void CheckFontSize();

    static const QString SoundCardMessage;
    static const QString ColourDepthMessage;
    static const QString FontDetectionMessage;
    static const QString SmallFontsMessage;

  private:
    bool HandOverToFirstCopy();

    PrayerState& state_;
    MainControls& controls_;
    platform::Services& services_;
    ControlButtons& buttons_;
    PrayerChoice& choice_;
    StepMedia& media_;
    std::function<void()> bringForward_;
};
