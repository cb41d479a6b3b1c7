#pragma once

#include <functional>

#include <QString>

#include "sequence/PrayerState.h"

namespace platform {
class Display;
class Events;
class MessageBoxes;
class ProcessControl;
class SingleInstance;
class SoundDevices;
}  // namespace platform
class ControlButtons;
class GraphicalOption;
class QTimer;
class QWidget;
class PrayerChoice;
class StepMedia;

// The main window's load: hands a second copy over to the first, refuses to run without a
// sound device, sets the data folder, selects today's Rosary, warns about the display, and
// leaves the window idle.
class MainWindowLoad {
  public:
    // bringForward: what a second copy's request brings to the front (the main window, or
    // the help window while it stands in for it).
    struct State {
        QString& filesPath;  // set here, before any data file is read
        Selection& selection;
        ScriptWalk& walk;
        PrayerFlags& flags;
    };
    struct Controls {
        QWidget* window;
        QTimer* Timer1;
        GraphicalOption* rosaryOption;  // optTembal(1)
    };
    struct Services {
        platform::SingleInstance& instance;
        platform::ProcessControl& process;
        platform::SoundDevices& sound;
        platform::MessageBoxes& messages;
        platform::Display& display;
        platform::Events& events;
    };

    MainWindowLoad(const State& state, const Controls& controls, const Services& services,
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

    State state_;
    Controls controls_;
    Services services_;
    ControlButtons& buttons_;
    PrayerChoice& choice_;
    StepMedia& media_;
    std::function<void()> bringForward_;
};
