/*
 * Shows a picture either at its own size, with the control resized to fit it, or stretched over
 * the control, and remembers the file or name shown. Every load, set or clear repaints and emits
 * PictureChanged; a file that fails to load changes nothing. Mouse events are passed on with
 * button codes 1, 2 and 4. Click comes from a left press and release inside the enabled control,
 * or from Activate.
 */
#include "controls/PictureBox.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "controls/FocusMark.h"
#include "controls/Twips.h"
#include "platform/Pictures.h"

namespace {

// Buttons other than these three give 0, and MouseDown and MouseUp are still emitted with it.
int ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return PictureBox::LeftButton;
        case Qt::RightButton:
            return PictureBox::RightButton;
        case Qt::MiddleButton:
            return PictureBox::MiddleButton;
        default:
            return 0;
    }
}

int ButtonCodes(Qt::MouseButtons buttons) {
    int codes = 0;
    // Held buttons add up: left and middle give 1 + 4 = 5.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons.testFlag(b))
            codes += ButtonCode(b);
    return codes;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool PictureBox::LoadPicture(platform::Pictures& pictures, const QString& path) {
    const QImage picture = pictures.Load(path);
    if (picture.isNull())
        return false;
    Show(picture, path);
    return true;
}

void PictureBox::SetPicture(const QImage& picture, const QString& name) {
    Show(picture, name);
}

void PictureBox::ClearPicture() {
    picture_ = QImage();
    file_.clear();
    update();
    emit PictureChanged();
}

void PictureBox::Show(const QImage& picture, const QString& name) {
    picture_ = picture;
    file_ = name;
    // The pixel size is turned into twips, so a 17 x 17 picture makes the control 17 * PerPixel
    // twips each way.
    if (!stretch_)
        Twips::Resize(this, picture.width() * Twips::PerPixel, picture.height() * Twips::PerPixel);
    update();
    emit PictureChanged();
}

bool PictureBox::IsButton() const {
    // This is true while any slot is connected to Click.
    return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::Click));
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);  // a control without a picture draws only the focus mark
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    } else {
        painter.drawImage(0, 0, picture_);
    }
    if (FocusMark::Shown(this))
        FocusMark::Draw(painter, rect(), 2);
}

void PictureBox::focusInEvent(QFocusEvent*) {
    update();
}

void PictureBox::focusOutEvent(QFocusEvent*) {
    update();
}

void PictureBox::Activate() {
    if (isEnabled())
        emit Click();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    emit MouseDown(ButtonCode(event->button()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // This is read before leftPressed_ is cleared. A press outside the control followed by a
    // release inside it is not a click.
    const bool click = event->button() == Qt::LeftButton && leftPressed_ &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
    // MouseUp is always sent first, so its handler runs before the Click handler.
    emit MouseUp(ButtonCode(event->button()));
    if (click && isEnabled())
        emit Click();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(ButtonCodes(event->buttons()));
}
