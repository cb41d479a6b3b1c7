#pragma once

#include "sequence/PrayerState.h"

// What the sequencer asks of the step media. Each procedure reports its own failures and
// returns normally.
class StepMedia {
  public:
    virtual ~StepMedia() = default;
    // Shown at once; may let the window process events while working.
    virtual void ShowPictureStep(const StepCode& code) = 0;
    virtual void ShowTextStep(const StepCode& code) = 0;
    // Starts the sound and returns at once, with Timer1 enabled unless it failed.
    virtual void PlaySoundStep(const StepCode& code) = 0;
    // Says that the sound playing could not go on, as a sound that does not open is told.
    virtual void ReportSoundFailure() = 0;
    // Restore the idle display.
    virtual void ShowOpeningPicture() = 0;
    virtual void ShowIntroText() = 0;
};
