#pragma once

#include <QStringList>

#include "sequence/StepMedia.h"

class PictureStep;
class SoundStep;
class TextStep;

// The step media of the main window. The introductory text is not built yet: until it
// is, it only records that it ran.
class MediaSteps : public StepMedia {
public:
    MediaSteps(PictureStep& picture, TextStep& text, SoundStep& sound)
        : picture_(picture), text_(text), sound_(sound) {}

    void ShowPictureStep(const StepCode& code) override;
    void ShowTextStep(const StepCode& code) override;
    void PlaySoundStep(const StepCode& code) override;
    void ShowOpeningPicture() override;
    void ShowIntroText() override;

    int IntroTextsShown() const { return introTexts_; }

private:
    PictureStep& picture_;
    TextStep& text_;
    SoundStep& sound_;
    int introTexts_ = 0;
};
