#include "ui/KeyboardShortcuts.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>
#include <iterator>

#include "controls/FocusMark.h"
#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "sequence/PrayerState.h"
#include "sequence/Sequencer.h"
#include "ui/SpeechPace.h"
#include "ui/TextSize.h"

namespace {

// The day letters of the day frame, Sunday first; Wednesday is X (miércoles).
constexpr Qt::Key DayKeys[] = {Qt::Key_D, Qt::Key_L, Qt::Key_M, Qt::Key_X,
                               Qt::Key_J, Qt::Key_V, Qt::Key_S};
constexpr int Days = static_cast<int>(std::size(DayKeys));

bool CanTakeFocus(const QWidget* widget) {
    return widget->isEnabled() && widget->isVisible();
}

}  // namespace

KeyboardShortcuts::KeyboardShortcuts(MainControls& controls, Sequencer& sequence,
                                     TextSize& textSize, SpeechPace& pace)
    : QObject(controls.window),
      controls_(controls),
      sequence_(sequence),
      textSize_(textSize),
      pace_(pace) {
    controls_.window->installEventFilter(this);
    for (QWidget* child : controls_.window->findChildren<QWidget*>())
        child->installEventFilter(this);
    for (PictureBox* button : {controls_.cmdComenzar, controls_.cmdPausa, controls_.cmdFin,
                               controls_.cmdInfo, controls_.cmdSalir})
        button->setFocusPolicy(Qt::TabFocus);
}

bool KeyboardShortcuts::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            return KeyPress(static_cast<const QKeyEvent&>(*event));
        case QEvent::MouseButtonPress:
            FocusMark::SetKeyboardUse(controls_.window, false);
            return false;
        case QEvent::Show:
            // A frameless window is not always given the keyboard by the desktop. Only the
            // window's own showing asks for it: a control shown during a prayer (the marker)
            // must not take the keyboard from another program.
            if (watched == controls_.window)
                controls_.window->activateWindow();
            return false;
        default:
            return false;
    }
}

bool KeyboardShortcuts::KeyPress(const QKeyEvent& key) {
    const std::function<void()> action = ActionOf(key);
    if (!action)
        return false;
    // A key held down acts once, so that a shaking hand neither pauses and continues nor
    // sets up one day inside the set-up of another; only Tab goes on moving.
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (tab || !key.isAutoRepeat())
        action();
    // The key is the window's even when its control is disabled: it does nothing then,
    // rather than reach the control that has the focus.
    return true;
}

std::function<void()> KeyboardShortcuts::ActionOf(const QKeyEvent& key) {
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers == Qt::ControlModifier) {
        switch (key.key()) {
            case Qt::Key_Q:
                return [this] { controls_.cmdSalir->Activate(); };
            case Qt::Key_Plus:
            case Qt::Key_Equal:  // the plus key without Shift on many keyboards
                return [this] { textSize_.Step(1); };
            case Qt::Key_Minus:
                return [this] { textSize_.Step(-1); };
            default:
                return {};
        }
    }
    if (modifiers != Qt::NoModifier)
        return {};
    switch (key.key()) {
        case Qt::Key_Tab:
            return [this, shift] { MoveFocus(!shift); };
        case Qt::Key_Backtab:
            return [this] { MoveFocus(false); };
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return [this] { Activate(); };
        case Qt::Key_Escape:
            return [this] { controls_.cmdFin->Activate(); };
        case Qt::Key_F1:
            return [this] { controls_.cmdInfo->Activate(); };
        case Qt::Key_Up:
            return [this] { StepDay(-1); };
        case Qt::Key_Down:
            return [this] { StepDay(1); };
        case Qt::Key_Left:
            return [this] { StepDayOrPrayer(-1); };
        case Qt::Key_Right:
            return [this] { StepDayOrPrayer(1); };
        case Qt::Key_R:
            return [this] { SelectPrayer(Modes::Rosary); };
        case Qt::Key_C:
            return [this] { SelectPrayer(Modes::WayOfTheCross); };
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return [this] { pace_.Faster(); };
        case Qt::Key_Minus:
            return [this] { pace_.Slower(); };
        default:
            break;
    }
    const auto* day = std::find(std::begin(DayKeys), std::end(DayKeys), key.key());
    if (day == std::end(DayKeys))
        return {};
    const int index = static_cast<int>(day - std::begin(DayKeys));
    return [this, index] { SelectDay(index); };
}

QList<QWidget*> KeyboardShortcuts::Stops() const {
    const MainControls& c = controls_;
    QList<QWidget*> stops = {c.cmdComenzar, c.cmdPausa, c.cmdFin, c.cmdInfo, c.cmdSalir};
    for (QRadioButton* day : c.Option1)
        stops.append(day);
    for (GraphicalOption* prayer : c.optTembal)
        stops.append(prayer);
    return stops;
}

void KeyboardShortcuts::MoveFocus(bool forward) {
    const QList<QWidget*> stops = Stops();
    const qsizetype count = stops.size();
    // From a control that is not a stop (the text box), Tab goes to the first and
    // Shift+Tab to the last.
    qsizetype at = stops.indexOf(controls_.window->focusWidget());
    if (at < 0)
        at = forward ? count - 1 : 0;
    for (qsizetype step = 1; step <= count; ++step) {
        QWidget* next = stops.at((at + (forward ? step : count - step)) % count);
        if (!CanTakeFocus(next))
            continue;
        FocusMark::SetKeyboardUse(controls_.window, true);
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void KeyboardShortcuts::Activate() {
    QWidget* focus = controls_.window->focusWidget();
    if (focus && FocusMark::Shown(focus) && Stops().contains(focus)) {
        if (auto* button = qobject_cast<PictureBox*>(focus)) {
            button->Activate();
            return;
        }
        if (auto* option = qobject_cast<QAbstractButton*>(focus)) {
            if (option->isEnabled())
                option->setChecked(true);
            return;
        }
    }
    if (controls_.cmdComenzar->isEnabled())
        controls_.cmdComenzar->Activate();
    else
        controls_.cmdPausa->Activate();
}

void KeyboardShortcuts::SelectDay(int index) {
    // A day option is enabled only while its frame, the day frame, is.
    QRadioButton* day = controls_.Option1.at(index);
    if (day->isEnabled())
        day->setChecked(true);
}

void KeyboardShortcuts::StepDay(int step) {
    int selected = -1;
    for (int d = 0; d < Days; ++d)
        if (controls_.Option1.at(d)->isChecked())
            selected = d;
    // With no day selected, the first step lands on Sunday or Saturday.
    if (selected < 0)
        selected = step > 0 ? Days - 1 : 0;
    SelectDay((selected + step + Days) % Days);
}

void KeyboardShortcuts::StepDayOrPrayer(int step) {
    // The day frame is disabled from Start to Finish; the sequencer moves only a paused
    // prayer.
    if (controls_.FraDias->isEnabled())
        StepDay(step);
    else
        sequence_.StepToSound(step);
}

void KeyboardShortcuts::SelectPrayer(int index) {
    GraphicalOption* prayer = controls_.optTembal.at(index);
    if (prayer->isEnabled())
        prayer->setChecked(true);
}
