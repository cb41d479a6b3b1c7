#pragma once

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
struct Services;
}
class ControlButtons;
class StepMedia;

// Walks the loaded script step by step. Picture and text steps are shown and the walk
// goes straight on; a sound step starts its sound and returns to the event loop, and the
// timer's tick carries the walk on once the sound has stopped.
class Sequencer {
  public:
    Sequencer(PrayerState& state, MainControls& controls, platform::Services& services,
              StepMedia& media, ControlButtons& buttons);

    void cmdComenzar_Click();
    void cmdPlay_Click();
    bool AdvanceStep();
    void Timer1_Timer();
    void cmdPausa_Click();
    void cmdFin_Click();
    void StopSound();
    void CloseProgram();

  private:
    // Plays the step at StepIndex and the steps after it up to the next sound step or the
    // end of the script, in a loop so that any number of picture and text steps take no
    // more stack. A Finish, Pause or Exit that runs meanwhile ends the chain.
    void PlayChain();
    void EnableChoices(bool enabled);

    PrayerState& state_;
    MainControls& controls_;
    platform::Services& services_;
    StepMedia& media_;
    ControlButtons& buttons_;
    bool closing_ = false;
    bool finishing_ = false;
};
