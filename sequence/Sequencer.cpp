#include "sequence/Sequencer.h"

#include <QGroupBox>
#include <QScopedValueRollback>
#include <QTimer>

#include "platform/Services.h"
#include "sequence/ControlButtons.h"
#include "sequence/LoadStepScript.h"
#include "sequence/StepMedia.h"
#include "ui/Twips.h"
#include "ui/widgets/GraphicalOption.h"
#include "ui/widgets/PictureBox.h"

namespace {
const QString PausePicture = QStringLiteral("9920.i");
const QString ContinuePicture = QStringLiteral("9921.i");
// Where Finish parks the hidden marker.
constexpr int ParkedMarkerLeft = 4260;
constexpr int ParkedMarkerTop = -30;
// What the desktop may show as the reason its screen saver is held off.
const QString PrayingReason = QStringLiteral("Oración en curso");
}  // namespace

Sequencer::Sequencer(PrayerState& state, MainControls& controls, platform::Services& services,
                     StepMedia& media, ControlButtons& buttons)
    : state_(state), controls_(controls), services_(services), media_(media), buttons_(buttons) {}

void Sequencer::EnableChoices(bool enabled) {
    controls_.FraDias->setEnabled(enabled);
    for (GraphicalOption* option : controls_.optTembal)
        option->setEnabled(enabled);
}

void Sequencer::cmdComenzar_Click() {
    if (state_.Running || state_.SettingUp > 0)
        return;
    if (!state_.ScriptLoaded()) {
        // The load already said which script is missing; Start says it again and stays idle.
        services_.messages.Show(MissingScriptMessage(StepScriptName(state_)));
        return;
    }
    state_.Running = true;
    // The screen stays on while the prayer plays, though nobody touches the mouse.
    services_.screenSaver.HoldOff(PrayingReason);
    controls_.Timer1->stop();
    EnableChoices(false);
    state_.Paused = false;
    buttons_.ShowPicture(controls_.cmdPausa, PausePicture);
    state_.SmallBeadCount = 0;
    state_.LargeBeadCount = 0;
    state_.StationCount = 0;
    // The running set goes on before the first chain, so that Pause and Finish already
    // work while its pictures and texts are shown, and a script that ends inside the
    // chain is left with the idle set that Finish gave it.
    buttons_.SetButtons(false, true, true, false);
    PlayChain();
}

void Sequencer::cmdPlay_Click() {
    if (AdvanceStep())
        return;
    PlayChain();
}

void Sequencer::PlayChain() {
    const quint32 chain = state_.Interruptions;
    for (;;) {
        if (state_.StepIndex < 1 || state_.StepIndex > state_.StepCount)
            return;
        const StepCode code = state_.Step(state_.StepIndex);
        state_.StepKind = code.at(0);
        switch (state_.StepKind) {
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
        if (state_.Interruptions != chain)
            return;
        if (AdvanceStep())
            return;
    }
}

bool Sequencer::AdvanceStep() {
    if (state_.StepIndex < state_.StepCount) {
        ++state_.StepIndex;
        return false;
    }
    cmdFin_Click();
    return true;
}

void Sequencer::Timer1_Timer() {
    if (state_.SoundDevice == platform::SoundDevices::NoDevice)
        return;
    const quint32 mode = services_.sound.Mode(state_.SoundDevice);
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
    services_.sound.Stop(state_.SoundDevice);
    services_.sound.Close(state_.SoundDevice);
    state_.SoundDevice = platform::SoundDevices::NoDevice;
}

void Sequencer::cmdPausa_Click() {
    // A Pause or Continue handled while Finish lets events run would pause or play a prayer
    // that is ending.
    if (finishing_)
        return;
    if (!state_.Paused) {
        ++state_.Interruptions;
        state_.Paused = true;
        StopSound();
        services_.screenSaver.Release();
        buttons_.SetButtons(false, true, false, true);
        buttons_.ShowPicture(controls_.cmdPausa, ContinuePicture);
        return;
    }
    // Only a sound step that was interrupted has moved its marker already; a picture or
    // text step interrupted in a chain leaves the next sound step's marker move to come.
    const bool soundInterrupted = state_.StepIndex >= 1 && state_.StepIndex <= state_.StepCount &&
                                  state_.Step(state_.StepIndex).at(0) == StepKinds::Sound;
    state_.Resuming = soundInterrupted ? 1 : 0;
    buttons_.ShowPicture(controls_.cmdPausa, PausePicture);
    state_.Paused = false;
    services_.screenSaver.HoldOff(PrayingReason);
    buttons_.SetButtons(false, true, true, false);
    --state_.StepIndex;
    cmdPlay_Click();
}

void Sequencer::cmdFin_Click() {
    const QScopedValueRollback<bool> finishing(finishing_, true);
    ++state_.Interruptions;
    controls_.Timer1->stop();
    services_.events.Process();
    if (closing_)
        return;
    state_.Running = false;
    for (GraphicalOption* option : controls_.optTembal)
        option->setEnabled(true);
    buttons_.ShowPicture(controls_.cmdPausa, PausePicture);
    StopSound();
    services_.screenSaver.Release();
    state_.StepIndex = state_.FirstStep;
    controls_.FraDias->setEnabled(true);
    buttons_.SetButtons(true, false, false, true);
    controls_.imgBrillo->hide();
    Twips::Move(controls_.imgBrillo, ParkedMarkerLeft, ParkedMarkerTop);
    // Start is enabled again while the idle display is restored, and restoring it lets
    // events run: a Start in that moment would pray under a text that is then replaced.
    const SettingUpScope restoringIdleDisplay(state_);
    media_.ShowOpeningPicture();
    media_.ShowIntroText();
}

void Sequencer::CloseProgram() {
    ++state_.Interruptions;
    controls_.Timer1->stop();
    StopSound();
    services_.screenSaver.Release();
    // Closing the window raises its close request, which comes back here: that second
    // entry finds the sound already stopped and the close under way.
    if (closing_)
        return;
    closing_ = true;
    controls_.window->close();
    services_.process.EndProcess(0);
}
