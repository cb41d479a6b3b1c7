#pragma once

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
    MainWindowLoad(PrayerState& state, MainControls& controls, platform::Services& services,
                   ControlButtons& buttons, PrayerChoice& choice, StepMedia& media);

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
    void RaiseMainWindow();

    PrayerState& state_;
    MainControls& controls_;
    platform::Services& services_;
    ControlButtons& buttons_;
    PrayerChoice& choice_;
    StepMedia& media_;
};
