#include "controls/GraphicalOption.h"

#include <QPainter>

#include "controls/FocusMark.h"

GraphicalOption::GraphicalOption(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setAutoExclusive(true);
    setFocusPolicy(Qt::TabFocus);
}

void GraphicalOption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool in = isChecked() || isDown();
    const QRect area = rect();
    if (!picture_.isNull()) {
        // Pressed in: the picture moves one pixel down and to the right, as a sunken button.
        painter.drawImage(area.adjusted(in ? 1 : 0, in ? 1 : 0, in ? 1 : 0, in ? 1 : 0), picture_);
    }
    // The option that is not selected is dimmed, so the selected prayer stands out.
    if (!isChecked())
        painter.fillRect(area, QColor(0, 0, 0, 70));
    const QColor light(255, 255, 255, 170), dark(0, 0, 0, 170);
    painter.setPen(in ? dark : light);
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(in ? light : dark);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
    if (isChecked()) {
        painter.setPen(QPen(QColor(222, 184, 92), 2));
        painter.drawRect(area.adjusted(1, 1, -1, -1));
    }
    // Inside the gold edge of the selected option, so that both can be told apart.
    if (FocusMark::Shown(this))
        FocusMark::Draw(painter, area, 2, 4);
    if (!isEnabled())
        painter.fillRect(area, QColor(88, 124, 151, 110));
}
