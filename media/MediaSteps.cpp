/*
 * Passes step-media requests straight to the object that handles that kind of step, with no logic
 * of its own.
 */
#include "media/MediaSteps.h"

#include "media/PictureStep.h"
#include "media/SoundStep.h"
#include "media/TextStep.h"
#include "prayers/IntroText.h"

void MediaSteps::ShowPictureStep(const StepCode& code) {
    picture_.ShowPictureStep(code);
}

void MediaSteps::ShowTextStep(const StepCode& code) {
    text_.ShowTextStep(code);
}

void MediaSteps::PlaySoundStep(const StepCode& code) {
    sound_.PlaySoundStep(code);
}

void MediaSteps::ReportSoundFailure() {
    sound_.ReportFailure();
}

// The picture step finds the opening picture's code from the selection it holds, so no code is
// passed.
void MediaSteps::ShowOpeningPicture() {
    picture_.ShowOpeningPicture();
}

void MediaSteps::ShowIntroText() {
    intro_.ShowIntroText();
}
