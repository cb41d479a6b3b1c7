#include "controls/Skin.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>

#include "controls/PictureBox.h"

namespace Skin {
namespace {

// Paints a frame in place of the style's group box: the etched border and the caption.
// Owned by the frame it paints.
class FramePainter : public QObject {
  public:
    explicit FramePainter(QGroupBox* frame) : QObject(frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        PaintFrame(static_cast<QGroupBox*>(watched));
        return true;
    }

  private:
    static void PaintFrame(QGroupBox* frame) {
        QPainter painter(frame);
        const QFontMetrics metrics(frame->font());
        const int w = frame->width(), h = frame->height();
        // The border's top edge runs through the middle of the caption line, whether or
        // not there is a caption.
        const int top = metrics.height() / 2;
        painter.setPen(FrameLightColour);
        painter.drawRect(1, top + 1, w - 2, h - top - 2);
        painter.setPen(FrameShadowColour);
        painter.drawRect(0, top, w - 2, h - top - 2);

        const QString caption = frame->title();
        if (caption.isEmpty())
            return;
        // The caption covers the top edge on the frame's own background and is cut off
        // short of the right edge lines.
        const int left = 6, gap = 2;
        painter.setClipRect(0, 0, w - 2, h);
        const QRect text(left, 0, metrics.horizontalAdvance(caption), metrics.height());
        painter.fillRect(text.adjusted(-gap, 0, gap, 0), frame->palette().color(QPalette::Window));
        painter.setFont(frame->font());
        painter.setPen(frame->palette().color(
            frame->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    }
};

}  // namespace

QImage Picture(const QString& name) {
    // The reader gives a picture named "@2x" a device pixel ratio of 2.
    const bool scaled = qApp->devicePixelRatio() > 1.0;
    return QImage(QStringLiteral(":/skin/") + name +
                  (scaled ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
}

QIcon ProgramIcon() {
    QIcon icon;
    const QDir skin(QStringLiteral(":/skin"));
    for (const QString& file : skin.entryList({QStringLiteral("orvalen-*.png")}, QDir::Files))
        icon.addFile(skin.filePath(file));
    return icon;
}

QCursor ProgramCursor() {
    return QCursor(ProgramIcon().pixmap(QSize(32, 32)), 16, 16);
}

QFont Font(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QColor SystemWindowColour() {
    return QApplication::palette().color(QPalette::Base);
}

PictureBox* MakePicture(QWidget* container, const Twips::Rect& rect, const QString& skinName,
                        bool stretch) {
    auto* box = new PictureBox(container);
    Twips::Place(box, rect);
    box->SetStretch(true);  // keeps the layout's size while the design-time picture goes in
    if (!skinName.isEmpty())
        box->SetPicture(Picture(skinName), skinName);
    box->SetStretch(stretch);
    return box;
}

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
    label->setAutoFillBackground(false);  // transparent background
    label->setFont(font);
    // Captions come from data files: "<b>" or "&amp;" in one is text to show, never markup,
    // and an "<img>" in one must not make the label read a file from disk.
    label->setTextFormat(Qt::PlainText);
}

void ApplyDayOption(QRadioButton* option) {
    QPalette palette = option->palette();
    palette.setColor(QPalette::Window, DayOptionColour);
    // The round indicator keeps its classic white inside with a black dot, plain to see.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    // Greyed while a prayer runs and the day cannot be changed.
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(196, 204, 212));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 104, 112));
    option->setPalette(palette);
    option->setAutoFillBackground(true);
}

void ApplyFrame(QGroupBox* frame) {
    frame->installEventFilter(new FramePainter(frame));
}

}  // namespace Skin
