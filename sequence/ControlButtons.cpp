#include "sequence/ControlButtons.h"

#include "controls/PictureBox.h"
#include "platform/ScreenSaver.h"

namespace {
enum ButtonDigit { Help = 1, Pause = 2, Start = 3, Exit = 4, Finish = 5 };
enum StateDigit { Normal = 0, Pressed = 1, Disabled = 2 };
// "9921.i", the pressed look of Pause, is also the Continue picture of a paused prayer.
constexpr StateDigit Continue = Pressed;

// What the desktop may show as the reason its screen saver is held off.
const QString PrayingReason = QStringLiteral("Oración en curso");

struct ButtonRow {
    bool enabled;
    StateDigit picture;
};

// One row a set: Start, Pause, Finish and Help, and whether the screen saver is held off.
struct SetRow {
    ButtonRow start, pause, finish, help;
    bool holdScreenSaver;
};

SetRow RowOf(ControlButtons::ButtonSet set) {
    using Set = ControlButtons::ButtonSet;
    switch (set) {
        case Set::Idle:
            return {{true, Normal}, {false, Disabled}, {false, Disabled}, {true, Normal}, false};
        case Set::Running:
            return {{false, Disabled}, {true, Normal}, {true, Normal}, {false, Disabled}, true};
        case Set::Paused:
            return {{false, Disabled}, {true, Continue}, {false, Disabled}, {true, Normal}, false};
    }
    return {};
}
}  // namespace

ControlButtons::ControlButtons(const QString& filesPath, const Buttons& buttons,
                               platform::Pictures& pictures, platform::ScreenSaver& screenSaver)
    : filesPath_(filesPath), buttons_(buttons), pictures_(pictures), screenSaver_(screenSaver) {}

QString ControlButtons::PictureName(int buttonDigit, int stateDigit) {
    return QStringLiteral("99%1%2.i").arg(buttonDigit).arg(stateDigit);
}

void ControlButtons::ShowPicture(PictureBox* box, const QString& fileName) {
    // A picture that does not load leaves the button's last picture; the button keeps
    // working with its enabled state.
    box->LoadPicture(pictures_, filesPath_ + fileName);
}

void ControlButtons::SetButtons(ButtonSet set) {
    const SetRow row = RowOf(set);
    const struct {
        PictureBox* button;
        int digit;
        ButtonRow row;
    } buttons[] = {{buttons_.cmdComenzar, Start, row.start},
                   {buttons_.cmdPausa, Pause, row.pause},
                   {buttons_.cmdFin, Finish, row.finish},
                   {buttons_.cmdInfo, Help, row.help}};
    for (const auto& b : buttons) {
        b.button->setEnabled(b.row.enabled);
        ShowPicture(b.button, PictureName(b.digit, b.row.picture));
    }
    HoldScreenSaver(row.holdScreenSaver);
}

void ControlButtons::HoldScreenSaver(bool hold) {
    if (hold == screenSaverHeld_)
        return;
    screenSaverHeld_ = hold;
    if (hold)
        screenSaver_.HoldOff(PrayingReason);
    else
        screenSaver_.Release();
}

void ControlButtons::ReleaseForExit() {
    HoldScreenSaver(false);
}

int ControlButtons::ButtonDigit(const PictureBox* button) const {
    if (button == buttons_.cmdInfo)
        return Help;
    if (button == buttons_.cmdPausa)
        return Pause;
    if (button == buttons_.cmdComenzar)
        return Start;
    if (button == buttons_.cmdSalir)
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
