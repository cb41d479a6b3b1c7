#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "ui/MainControls.h"

class QKeyEvent;
class SpeechPace;
class QWidget;
class Sequencer;
class TextSize;

// The keys of the main window, for those who cannot or would rather not use the mouse.
// A key for a control acts only while the control is enabled, and through its own click or
// selection, so the key does exactly what the click does:
//   Space, Enter   the control that Tab brought the focus to; otherwise Start, or
//                  Pause/Continue while a prayer runs
//   Escape         Finish          F1       Help          Ctrl+Q   Exit
//   D L M X J V S  that day (Domingo ... Sábado)
//   arrows         the next day (Down, Right) or the one before (Up, Left), from Saturday
//                  round to Sunday and back; while a prayer is paused, Left and Right
//                  go back or on to the sound step before or after (Sequencer::StepToSound)
//   Ctrl with +, = or -, the keypad's + and - too
//                  a larger or smaller prayer text, in every state (TextSize)
//   R, C           the Rosary (Santo Dorozav), the Way of the Cross (Santo Zidedivev)
//   +, -           the speech faster or slower (also = for +, and the keypad's), at any time
//   Tab, Shift+Tab the next or previous enabled control: Start, Pause, Finish, Help, Exit,
//                  the seven days, the two prayers, and round again
// A key held down acts once; only Tab repeats. The window takes the keyboard whenever it
// is shown, also when the help window gives its place back.
class KeyboardShortcuts : public QObject {
    Q_OBJECT
  public:
    // Watches the window and every control in it; owned by the window.
    KeyboardShortcuts(MainControls& controls, Sequencer& sequence, TextSize& textSize,
                      SpeechPace& pace);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool KeyPress(const QKeyEvent& key);
    // What a key does in the window; none for a key that is not the window's.
    std::function<void()> ActionOf(const QKeyEvent& key);
    // The controls Tab moves between, in their order.
    QList<QWidget*> Stops() const;
    void MoveFocus(bool forward);
    // Space and Enter: the control the keyboard is on, else Start or Pause/Continue.
    void Activate();
    void SelectDay(int index);
    void StepDay(int step);
    // Left and Right: the day while the days can be chosen, else the prayer's sound step.
    void StepDayOrPrayer(int step);
    void SelectPrayer(int index);

    MainControls& controls_;
    Sequencer& sequence_;
    TextSize& textSize_;
    SpeechPace& pace_;
};
