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

    // A prayer starts from the display as it is now.
    virtual void NotePrayerStart() = 0;
    // Shows what the prayer would show had it reached the sound step `target` of the walk
    // from its first step: the last picture and the text left by the steps before it, the
    // marker moved for the sound steps up to it, that one included. Plays nothing and tells
    // nothing; lets events run only where the introductory text, written again when no
    // text step comes before the target, lets them run.
    virtual void ShowStepReached(const ScriptWalk& walk, qint16 target) = 0;
};
