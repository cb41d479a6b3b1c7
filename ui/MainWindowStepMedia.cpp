#include "ui/MainWindowStepMedia.h"

#include <algorithm>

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

void MainWindowStepMedia::NotePrayerStart() {
    text_.NotePrayerStart();
}

void MainWindowStepMedia::ShowStepReached(const ScriptWalk& walk, qint16 target) {
    // The marker first and the texts last: the introductory text lets events run, and a
    // Finish run then restores the idle display, which nothing here may touch afterwards.
    sound_.RecallMarker(walk, target);

    // The last picture that loads before the target; the opening picture, which the
    // prayer started under, when there is none.
    bool pictureShown = false;
    for (int k = target - 1; k >= walk.FirstStep && k >= 1 && !pictureShown; --k)
        if (walk.Step(k).startsWith(StepKinds::Picture))
            pictureShown = picture_.RecallPictureStep(walk.Step(k));
    if (!pictureShown)
        picture_.RecallOpeningPicture();

    QList<StepCode> texts;
    for (int k = std::max<int>(walk.FirstStep, 1); k < target; ++k)
        if (walk.Step(k).startsWith(StepKinds::Text))
            texts.append(walk.Step(k));
    if (!text_.RecallTextSteps(texts))
        intro_.ShowIntroText();
}
