#include "controls/DayOption.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "controls/FocusMark.h"

void DayOption::paintEvent(QPaintEvent*) {
    // The option as the style draws it, but without the style's own focus look, which
    // would differ from the mark of the other controls.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_RadioButton, option);
    if (FocusMark::Shown(this))
        FocusMark::Draw(painter, rect(), 1);
}
