#include "sequence/Sequencer.h"

#include <QGroupBox>
#include <QScopedValueRollback>
#include <QTimer>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/Twips.h"
#include "platform/Events.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessControl.h"
#include "platform/SoundDevices.h"
#include "sequence/ControlButtons.h"
#include "sequence/LoadStepScript.h"
#include "sequence/StepMedia.h"

namespace {
// Where Finish parks the hidden marker.
constexpr int ParkedMarkerLeft = 4260;
constexpr int ParkedMarkerTop = -30;
}  // namespace

Sequencer::Sequencer(const State& state, const Controls& controls, const Services& services,
                     StepMedia& media, ControlButtons& buttons)
    : state_(state), controls_(controls), services_(services), media_(media), buttons_(buttons) {}

void Sequencer::EnableChoices(bool enabled) {
    controls_.FraDias->setEnabled(enabled);
    for (GraphicalOption* option : controls_.optTembal)
        option->setEnabled(enabled);
}

void Sequencer::cmdComenzar_Click() {
    ScriptWalk& walk = state_.walk;
    PrayerFlags& flags = state_.flags;
    if (flags.Running || flags.SettingUp > 0)
        return;
    if (!walk.ScriptLoaded()) {
        // The load already said which script is missing; Start says it again and stays idle.
        services_.messages.Show(MissingScriptMessage(walk.ScriptName));
        return;
    }
    flags.Running = true;
    controls_.Timer1->stop();
    EnableChoices(false);
    flags.Paused = false;
    state_.counters = MarkerCounters{};
    media_.NotePrayerStart();
    // The running set goes on before the first chain, so that Pause and Finish already
    // work while its pictures and texts are shown, and a script that ends inside the
    // chain is left with the idle set that Finish gave it.
    buttons_.SetButtons(ControlButtons::ButtonSet::Running);
    PlayChain();
}

void Sequencer::cmdPlay_Click() {
    if (AdvanceStep())
        return;
    PlayChain();
}

void Sequencer::PlayChain() {
    ScriptWalk& walk = state_.walk;
    const quint32 chain = state_.flags.Interruptions;
    for (;;) {
        if (walk.StepIndex < 1 || walk.StepIndex > walk.StepCount)
            return;
        const StepCode code = walk.Step(walk.StepIndex);
        walk.StepKind = code.at(0);
        switch (walk.StepKind) {
            case StepKinds::Picture:
                media_.ShowPictureStep(code);
                services_.events.Process();
                break;
            case StepKinds::Text:
                media_.ShowTextStep(code);
                services_.events.Process();
                break;
            case StepKinds::Sound:
                media_.PlaySoundStep(code);
                return;
            default:  // no kind of step: skipped
                break;
        }
        if (state_.flags.Interruptions != chain)
            return;
        if (AdvanceStep())
            return;
    }
}

bool Sequencer::AdvanceStep() {
    ScriptWalk& walk = state_.walk;
    if (walk.StepIndex < walk.StepCount) {
        ++walk.StepIndex;
        return false;
    }
    cmdFin_Click();
    return true;
}

void Sequencer::Timer1_Timer() {
    if (state_.soundDevice == platform::SoundDevices::NoDevice)
        return;
    const quint32 mode = services_.sound.Mode(state_.soundDevice);
    if (mode == platform::SoundDevices::ModeFailed) {
        // A sound cut off (its data, the output or the sound server lost) was not prayed:
        // it is told as a sound that does not open, and the prayer waits on this step for
        // the person, whose Pause and Continue play it again.
        controls_.Timer1->stop();
        StopSound();
        media_.ReportSoundFailure();
        return;
    }
    if (mode != platform::SoundDevices::ModeStopped)
        return;
    controls_.Timer1->stop();
    cmdPlay_Click();
}

void Sequencer::StopSound() {
    services_.sound.Stop(state_.soundDevice);
    services_.sound.Close(state_.soundDevice);
    state_.soundDevice = platform::SoundDevices::NoDevice;
}

void Sequencer::cmdPausa_Click() {
    // A Pause or Continue handled while Finish lets events run would pause or play a prayer
    // that is ending; one handled while a step is being shown would play a step half shown.
    if (finishing_ || stepping_)
        return;
    ScriptWalk& walk = state_.walk;
    PrayerFlags& flags = state_.flags;
    if (!flags.Paused) {
        ++flags.Interruptions;
        flags.Paused = true;
        StopSound();
        buttons_.SetButtons(ControlButtons::ButtonSet::Paused);
        return;
    }
    // Only a sound step that was interrupted has moved its marker already; a picture or
    // text step interrupted in a chain leaves the next sound step's marker move to come.
    const bool soundInterrupted = walk.StepIndex >= 1 && walk.StepIndex <= walk.StepCount &&
                                  walk.Step(walk.StepIndex).at(0) == StepKinds::Sound;
    flags.Resuming = soundInterrupted ? 1 : 0;
    flags.Paused = false;
    buttons_.SetButtons(ControlButtons::ButtonSet::Running);
    --walk.StepIndex;
    cmdPlay_Click();
}

void Sequencer::StepToSound(int direction) {
    ScriptWalk& walk = state_.walk;
    const PrayerFlags& flags = state_.flags;
    if (!flags.Running || !flags.Paused || finishing_ || stepping_ || closing_ ||
        !walk.ScriptLoaded() || direction == 0)
        return;
    const int step = direction > 0 ? 1 : -1;
    int target = walk.StepIndex;
    do {
        target += step;
    } while (target >= walk.FirstStep && target <= walk.StepCount &&
             !walk.Step(target).startsWith(StepKinds::Sound));
    if (target < walk.FirstStep || target > walk.StepCount)
        return;
    const QScopedValueRollback<bool> stepping(stepping_, true);
    walk.StepIndex = static_cast<qint16>(target);
    walk.StepKind = StepKinds::Sound;
    media_.ShowStepReached(walk, walk.StepIndex);
}

void Sequencer::cmdFin_Click() {
    const QScopedValueRollback<bool> finishing(finishing_, true);
    PrayerFlags& flags = state_.flags;
    ++flags.Interruptions;
    controls_.Timer1->stop();
    services_.events.Process();
    if (closing_)
        return;
    flags.Running = false;
    for (GraphicalOption* option : controls_.optTembal)
        option->setEnabled(true);
    StopSound();
    state_.walk.StepIndex = state_.walk.FirstStep;
    controls_.FraDias->setEnabled(true);
    buttons_.SetButtons(ControlButtons::ButtonSet::Idle);
    controls_.imgBrillo->hide();
    Twips::Move(controls_.imgBrillo, ParkedMarkerLeft, ParkedMarkerTop);
    // Start is enabled again while the idle display is restored, and restoring it lets
    // events run: a Start in that moment would pray under a text that is then replaced.
    const SettingUpScope restoringIdleDisplay(flags);
    media_.ShowOpeningPicture();
    media_.ShowIntroText();
}

void Sequencer::CloseProgram() {
    ++state_.flags.Interruptions;
    controls_.Timer1->stop();
    StopSound();
    buttons_.ReleaseForExit();
    // Closing the window raises its close request, which comes back here: that second
    // entry finds the sound already stopped and the close under way.
    if (closing_)
        return;
    closing_ = true;
    controls_.window->close();
    services_.process.EndProcess(0);
}
