#include "media/MediaSteps.h"

#include "media/SoundStep.h"

void MediaSteps::ShowPictureStep(const StepCode& code) {
    shown_.append(QStringLiteral("picture ") + QString::fromLatin1(code));
}

void MediaSteps::ShowTextStep(const StepCode& code) {
    shown_.append(QStringLiteral("text ") + QString::fromLatin1(code));
}

void MediaSteps::PlaySoundStep(const StepCode& code) { sound_.PlaySoundStep(code); }

void MediaSteps::ShowOpeningPicture() { shown_.append(QStringLiteral("opening picture")); }

void MediaSteps::ShowIntroText() { shown_.append(QStringLiteral("intro text")); }
