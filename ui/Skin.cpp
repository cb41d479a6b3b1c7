/*
 * Helpers for the window's look. They load pictures from the skin resources, make Arial fonts, and
 * colour panels, labels and day options through their palettes.
 */
#include "ui/Skin.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

namespace Skin {

// Picture("x") loads ":/skin/x.png"; a name with no resource gives a null image.
QImage Picture(const QString& name) {
    return QImage(QStringLiteral(":/skin/") + name + QStringLiteral(".png"));
}

QFont Font(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QColor SystemWindowColour() { return QApplication::palette().color(QPalette::Base); }

// Setting all three roles gives backgrounds, text areas and buttons the same PanelColour.
// Auto-fill is needed, or the Window colour is not painted.
void ApplyPanel(QWidget* widget) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, PanelColour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void ApplyLabel(QLabel* label, const QColor& textColour, const QFont& font) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    label->setPalette(palette);
    // A label over a panel lets the panel's colour show through.
    label->setAutoFillBackground(false);  // transparent background
    label->setFont(font);
}

void ApplyDayOption(QRadioButton* option) {
    QPalette palette = option->palette();
    palette.setColor(QPalette::Window, DayOptionColour);
    option->setPalette(palette);
    option->setAutoFillBackground(true);
}

}  // namespace Skin
