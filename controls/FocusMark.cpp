#include "controls/FocusMark.h"

#include <QPainter>
#include <QWidget>

namespace FocusMark {

bool Shown(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void Draw(QPainter& painter, const QRect& area, int width, int inset) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // A pen is centred on its path: half its width in from the edge keeps all of it inside.
    const qreal half = width / 2.0;
    painter.drawRect(
        QRectF(area).adjusted(inset + half, inset + half, -inset - half, -inset - half));
    painter.restore();
}

void SetKeyboardUse(QWidget* window, bool keyboard) {
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == keyboard)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, keyboard);
    if (QWidget* focus = window->focusWidget())
        focus->update();
}

}  // namespace FocusMark
