/*
 * Adapts the sequencer's StepMedia interface to the main window. Each call goes to the picture,
 * text, sound or intro-text unit, and ShowStepReached combines them to rebuild the display for a
 * step that was jumped to.
 */
#pragma once

#include "sequence/StepMedia.h"

class IntroText;
class PictureStep;
class SoundStep;
class TextStep;

// The step media of the main window, as the sequencer sees them.
class MainWindowStepMedia : public StepMedia {
  public:
    // Holds references only, so the four units must outlive this object.
    MainWindowStepMedia(PictureStep& picture, TextStep& text, SoundStep& sound, IntroText& intro)
        : picture_(picture), text_(text), sound_(sound), intro_(intro) {}

    void ShowPictureStep(const StepCode& code) override;
    void ShowTextStep(const StepCode& code) override;
    void PlaySoundStep(const StepCode& code) override;
    void ReportSoundFailure() override;
    void ShowOpeningPicture() override;
    void ShowIntroText() override;
    void NotePrayerStart() override;
    void ShowStepReached(const ScriptWalk& walk, qint16 target) override;

  private:
    PictureStep& picture_;
    TextStep& text_;
    SoundStep& sound_;
    IntroText& intro_;
};
