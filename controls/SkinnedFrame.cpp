#include "controls/SkinnedFrame.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "controls/PictureBox.h"
#include "controls/Skin.h"

void DragWindow(QWidget* window) {
    if (!window)
        return;
    // A control that holds the mouse lets go of it: the move takes the pointer over.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    // False where the window system cannot move the window (no window manager, offscreen):
    // the window simply stays where it is.
    handle->startSystemMove();
}

FrameControls BuildSkinnedFrame(QWidget* window, const FrameLayout& layout) {
    FrameControls frame;
    frame.window = window;
    frame.lblTitulo = new QLabel(window);
    Twips::Place(frame.lblTitulo, layout.lblTitulo);
    Skin::ApplyLabel(frame.lblTitulo, Skin::SystemWindowColour(), Skin::Font(9.75, false));
    frame.imgTitulo = Skin::MakePicture(window, layout.imgTitulo, Skin::TitleStrip, true);
    frame.imgControl = Skin::MakePicture(window, layout.imgControl, Skin::SystemMenuIcon, false);
    frame.imgMin = Skin::MakePicture(window, layout.imgMin, Skin::MinimiseButton, false);
    frame.imgMax = Skin::MakePicture(window, layout.imgMax, Skin::MaximiseButton, false);
    frame.imgCerrar = Skin::MakePicture(window, layout.imgCerrar, Skin::CloseButton, false);
    frame.Image1 = Skin::MakePicture(window, layout.Image1, Skin::SideBorder, true);
    frame.Image2 = Skin::MakePicture(window, layout.Image2, Skin::BottomBorder, true);
    frame.Image3 = Skin::MakePicture(window, layout.Image3, Skin::SideBorder, true);
    return frame;
}

namespace {

// The buttons held, as a sum of the codes PictureBox reports: 1 left, 2 right, 4 middle.
int ButtonCodes(Qt::MouseButtons buttons) {
    int codes = 0;
    if (buttons.testFlag(Qt::LeftButton))
        codes += PictureBox::LeftButton;
    if (buttons.testFlag(Qt::RightButton))
        codes += PictureBox::RightButton;
    if (buttons.testFlag(Qt::MiddleButton))
        codes += PictureBox::MiddleButton;
    return codes;
}

}  // namespace

SkinnedFrame::SkinnedFrame(const FrameControls& controls, platform::Pictures& pictures,
                           const QString& filesPath)
    : controls_(controls), pictures_(pictures), filesPath_(filesPath) {
    ConnectEvents();
}

void SkinnedFrame::ConnectEvents() {
    const FrameControls& c = controls_;
    connect(c.imgTitulo, &PictureBox::MouseMove, this,
            [this](int buttons) { imgTitulo_MouseMove(buttons); });
    connect(c.imgTitulo, &PictureBox::MouseDown, this, [this] { Title_MouseDown(); });
    c.lblTitulo->installEventFilter(this);
    for (PictureBox* picture : {c.imgMin, c.imgMax, c.imgCerrar, c.imgControl}) {
        connect(picture, &PictureBox::MouseDown, this,
                [this, picture](int mouseButton) { MouseDown(picture, mouseButton); });
        connect(picture, &PictureBox::MouseUp, this,
                [this, picture](int mouseButton) { MouseUp(picture, mouseButton); });
    }
    connect(c.imgMin, &PictureBox::Click, this, [this] { imgMin_Click(); });
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != controls_.lblTitulo)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        Title_MouseDown();
    if (event->type() == QEvent::MouseMove)
        lblTitulo_MouseMove(ButtonCodes(static_cast<QMouseEvent*>(event)->buttons()));
    return false;
}

void SkinnedFrame::imgTitulo_MouseMove(int buttons) {
    Title_MouseMove(buttons);
}

void SkinnedFrame::lblTitulo_MouseMove(int buttons) {
    Title_MouseMove(buttons);
}

void SkinnedFrame::Title_MouseDown() {
    moving_ = false;
}

void SkinnedFrame::Title_MouseMove(int buttons) {
    if (buttons != PictureBox::LeftButton)
        return;
    // One move per press. Once the desktop moves the window, moves that were already on
    // their way to us must not start a move of their own: one that arrived after the
    // button's release would leave the window following the pointer with no button held.
    if (moving_)
        return;
    moving_ = true;
    dragWindow_(controls_.window);
}

QString SkinnedFrame::PressedFile(const PictureBox* picture) const {
    if (picture == controls_.imgMin)
        return QStringLiteral("8005.i");
    if (picture == controls_.imgControl)
        return QStringLiteral("8008.i");
    if (picture == controls_.imgCerrar)
        return QStringLiteral("8009.i");
    if (picture == controls_.imgMax)
        return QStringLiteral("8011.i");
    return {};
}

QString SkinnedFrame::ReleasedFile(const PictureBox* picture) const {
    if (picture == controls_.imgMin)
        return QStringLiteral("8006.i");
    if (picture == controls_.imgControl)
        return QStringLiteral("8007.i");
    if (picture == controls_.imgCerrar)
        return QStringLiteral("8010.i");
    if (picture == controls_.imgMax)
        return QStringLiteral("8012.i");
    return {};
}

void SkinnedFrame::ShowPicture(PictureBox* picture, const QString& fileName) {
    // A missing or broken file leaves the picture it shows; the control keeps working.
    if (!fileName.isEmpty())
        picture->LoadPicture(pictures_, filesPath_ + fileName);
}

void SkinnedFrame::MouseDown(PictureBox* picture, int mouseButton) {
    if (mouseButton == PictureBox::LeftButton)
        ShowPicture(picture, PressedFile(picture));
}

void SkinnedFrame::MouseUp(PictureBox* picture, int mouseButton) {
    if (mouseButton == PictureBox::LeftButton)
        ShowPicture(picture, ReleasedFile(picture));
}

void SkinnedFrame::imgMin_Click() {
    controls_.window->showMinimized();
}
