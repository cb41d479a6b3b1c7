#pragma once

#include <QStringList>

#include "sequence/StepMedia.h"

class SoundStep;

// The step media of the main window. Picture and text steps, the opening picture and the
// introductory text are not built yet: until they are, they only record that they ran.
class MediaSteps : public StepMedia {
public:
    explicit MediaSteps(SoundStep& sound) : sound_(sound) {}

    void ShowPictureStep(const StepCode& code) override;
    void ShowTextStep(const StepCode& code) override;
    void PlaySoundStep(const StepCode& code) override;
    void ShowOpeningPicture() override;
    void ShowIntroText() override;

    // What the unbuilt steps were asked to show, e.g. "picture 0012", "opening picture".
    const QStringList& Shown() const { return shown_; }

private:
    SoundStep& sound_;
    QStringList shown_;
};
