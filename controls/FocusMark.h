#pragma once

#include <QColor>

class QPainter;
class QRect;
class QWidget;

// The mark of the control that has the keyboard focus: a light-gold outline that the
// control draws over itself. It shows only while the window is driven from the keyboard
// (its Qt::WA_KeyboardFocusChange is set by Tab and cleared by a mouse press), so a window
// used with the mouse looks as it always did.
namespace FocusMark {

inline const QColor Colour(255, 228, 150);

// True when the widget has the focus and its window is driven from the keyboard.
bool Shown(const QWidget* widget);
// An outline of the given width just inside the area, inset by `inset` pixels.
void Draw(QPainter& painter, const QRect& area, int width, int inset = 0);
// Puts the window in or out of keyboard use and repaints the control with the focus.
void SetKeyboardUse(QWidget* window, bool keyboard);

}  // namespace FocusMark
