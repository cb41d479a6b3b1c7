#pragma once

#include <array>

#include "sequence/PrayerState.h"

namespace platform {
class Events;
class MessageBoxes;
class ProcessControl;
class SoundDevices;
}  // namespace platform
class ControlButtons;
class GraphicalOption;
class PictureBox;
class QGroupBox;
class QTimer;
class QWidget;
class StepMedia;

// Walks the loaded script step by step. Picture and text steps are shown and the walk
// goes straight on; a sound step starts its sound and returns to the event loop, and the
// timer's tick carries the walk on once the sound has stopped.
class Sequencer {
  public:
    // What the sequencer reads and writes of the prayer's state.
    struct State {
        ScriptWalk& walk;
        PrayerFlags& flags;
        MarkerCounters& counters;  // cleared by Start
        quint32& soundDevice;
    };
    struct Controls {
        QWidget* window;  // closed by Exit
        QTimer* Timer1;
        QGroupBox* FraDias;
        std::array<GraphicalOption*, 2> optTembal;
        PictureBox* imgBrillo;  // the marker, hidden and parked by Finish
    };
    struct Services {
        platform::SoundDevices& sound;
        platform::MessageBoxes& messages;
        platform::Events& events;
        platform::ProcessControl& process;
    };

    Sequencer(const State& state, const Controls& controls, const Services& services,
              StepMedia& media, ControlButtons& buttons);

    void cmdComenzar_Click();
    // The next step: what the timer's tick runs once a sound has stopped, and Continue.
    void cmdPlay_Click();
    bool AdvanceStep();
    void Timer1_Timer();
    void cmdPausa_Click();
    // While paused: moves the prayer to the sound step before (direction -1) or after (+1)
    // the step it stands on and shows what it would show had it reached that step, the
    // marker moved for it, so that Continue plays that step's sound. Nothing at the first
    // or last sound step of the script, nor when the prayer is not paused.
    void StepToSound(int direction);
    void cmdFin_Click();
    void StopSound();
    void CloseProgram();

  private:
    // Plays the step at StepIndex and the steps after it up to the next sound step or the
    // end of the script, in a loop so that any number of picture and text steps take no
    // more stack. A Finish, Pause or Exit that runs meanwhile ends the chain.
    void PlayChain();
    void EnableChoices(bool enabled);

    State state_;
    Controls controls_;
    Services services_;
    StepMedia& media_;
    ControlButtons& buttons_;
    bool closing_ = false;
    bool finishing_ = false;
    bool stepping_ = false;  // StepToSound shows its step
};
