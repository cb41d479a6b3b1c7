#include "sequence/ControlButtons.h"

#include "ui/widgets/PictureBox.h"

namespace {
enum ButtonDigit { Help = 1, Pause = 2, Start = 3, Exit = 4, Finish = 5 };
enum StateDigit { Normal = 0, Pressed = 1, Disabled = 2 };
}  // namespace

ControlButtons::ControlButtons(const PrayerState& state, MainControls& controls,
                               platform::Pictures& pictures)
    : state_(state), controls_(controls), pictures_(pictures) {}

QString ControlButtons::PictureName(int buttonDigit, int stateDigit) {
    return QStringLiteral("99%1%2.i").arg(buttonDigit).arg(stateDigit);
}

void ControlButtons::ShowPicture(PictureBox* box, const QString& fileName) {
    // A picture that does not load leaves the button's last picture; the button keeps
    // working with its enabled state.
    box->LoadPicture(pictures_, state_.FilesPath + fileName);
}

void ControlButtons::SetButtons(bool start, bool pause, bool finish, bool help) {
    const struct {
        PictureBox* button;
        int digit;
        bool enabled;
    } sets[] = {{controls_.cmdComenzar, Start, start},
                {controls_.cmdPausa, Pause, pause},
                {controls_.cmdFin, Finish, finish},
                {controls_.cmdInfo, Help, help}};
    for (const auto& set : sets) {
        set.button->setEnabled(set.enabled);
        ShowPicture(set.button, PictureName(set.digit, set.enabled ? Normal : Disabled));
    }
}

int ControlButtons::ButtonDigit(const PictureBox* button) const {
    if (button == controls_.cmdInfo)
        return Help;
    if (button == controls_.cmdPausa)
        return Pause;
    if (button == controls_.cmdComenzar)
        return Start;
    if (button == controls_.cmdSalir)
        return Exit;
    return Finish;
}

void ControlButtons::MouseDown(PictureBox* button, int mouseButton) {
    if (mouseButton == PictureBox::LeftButton)
        ShowPicture(button, PictureName(ButtonDigit(button), Pressed));
}

void ControlButtons::MouseUp(PictureBox* button, int mouseButton) {
    if (mouseButton == PictureBox::LeftButton)
        ShowPicture(button, PictureName(ButtonDigit(button), Normal));
}
