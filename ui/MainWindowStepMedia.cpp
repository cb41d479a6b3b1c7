#include "ui/MainWindowStepMedia.h"

#include "media/PictureStep.h"
#include "media/SoundStep.h"
#include "media/TextStep.h"
#include "prayers/IntroText.h"

void MainWindowStepMedia::ShowPictureStep(const StepCode& code) {
    picture_.ShowPictureStep(code);
}

void MainWindowStepMedia::ShowTextStep(const StepCode& code) {
    text_.ShowTextStep(code);
}

void MainWindowStepMedia::PlaySoundStep(const StepCode& code) {
    sound_.PlaySoundStep(code);
}

void MainWindowStepMedia::ReportSoundFailure() {
    sound_.ReportFailure();
}

void MainWindowStepMedia::ShowOpeningPicture() {
    picture_.ShowOpeningPicture();
}

void MainWindowStepMedia::ShowIntroText() {
    intro_.ShowIntroText();
}
