#include "ui/frmWeb.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

#include "app/ProgramEntry.h"
#include "platform/Services.h"
#include "ui/AccessibleNames.h"
#include "ui/Skin.h"
#include "ui/SkinnedFrame.h"
#include "ui/Stacking.h"
#include "ui/Twips.h"
#include "ui/widgets/HelpBrowser.h"
#include "ui/widgets/PictureBox.h"

const QString frmWeb::Caption = QStringLiteral("   El Santo Dorozav - Introducción y Ayuda");

namespace {

// The page's background: a warm paper colour, calm to read on for a long while.
const QColor PageColour(251, 246, 233);

PictureBox* MakePicture(QWidget* window, const Twips::Rect& rect, const QString& skinName,
                        bool stretch) {
    auto* box = new PictureBox(window);
    Twips::Place(box, rect);
    box->SetStretch(true);  // keeps the layout's size while the design-time picture goes in
    box->SetPicture(Skin::Picture(skinName), skinName);
    box->SetStretch(stretch);
    return box;
}

}  // namespace

frmWeb::frmWeb(platform::Services& services, QWidget* mainWindow, const QString& applicationFolder,
               const QString& filesPath)
    : services_(services),
      mainWindow_(mainWindow),
      applicationFolder_(applicationFolder),
      filesPath_(filesPath) {
    BuildLayout();
    frame_ = std::make_unique<SkinnedFrame>(
        FrameControls{this, controls_.imgTitulo, controls_.lblTitulo, controls_.imgControl,
                      controls_.imgMin, controls_.imgMax, controls_.imgCerrar},
        services_.pictures, filesPath_);
    ConnectEvents();
    NameHelpWindowControls(controls_);
}

frmWeb::~frmWeb() = default;

void frmWeb::BuildLayout() {
    WebControls& c = controls_;
    c.window = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(Caption);
    setFixedSize(Twips::ToPixels(12000), Twips::ToPixels(8565));
    Skin::ApplyPanel(this);

    c.wbRosario = new HelpBrowser(this);
    Twips::Place(c.wbRosario, {180, 300, 11595, 8055});
    c.wbRosario->setFrameShape(QFrame::NoFrame);
    QPalette page = c.wbRosario->palette();
    page.setColor(QPalette::Base, PageColour);
    c.wbRosario->setPalette(page);

    c.lblTitulo = new QLabel(this);
    Twips::Place(c.lblTitulo, {540, 30, 7185, 255});
    Skin::ApplyLabel(c.lblTitulo, Skin::SystemWindowColour(), Skin::Font(9.75, false));
    c.Image3 = MakePicture(this, {11760, 300, 240, 8280}, Skin::SideBorder, true);
    c.Image1 = MakePicture(this, {0, 300, 210, 8280}, Skin::SideBorder, true);
    c.imgCerrar = MakePicture(this, {11700, 30, 255, 255}, Skin::CloseButton, false);
    c.imgCerrar->setToolTip(QStringLiteral("Cerrar Ventana"));
    c.imgMin = MakePicture(this, {11100, 30, 255, 255}, Skin::MinimiseButton, false);
    c.imgMax = MakePicture(this, {11400, 30, 255, 255}, Skin::MaximiseButton, false);
    c.imgControl = MakePicture(this, {30, 30, 210, 210}, Skin::SystemMenuIcon, false);
    c.imgTitulo = MakePicture(this, {0, 0, 12000, 315}, Skin::TitleStrip, true);
    c.Image2 = MakePicture(this, {90, 8340, 11775, 225}, Skin::BottomBorder, true);

    StackFirstMadeOnTop({this});
}

void frmWeb::ConnectEvents() {
    connect(controls_.imgCerrar, &PictureBox::Click, this, [this] { CloseHelp(); });
}

QString frmWeb::TitleText(const QString& helpDate) {
    return QStringLiteral(" El Santo Zidedivev y Santo Dorozav - Ayuda") + QStringLiteral("  (") +
           helpDate + QStringLiteral(")");
}

QString frmWeb::ChooseHelpPage(const QString& helpFolder) {
    const QString htm = helpFolder + QStringLiteral("orvalen.htm");
    if (modComun::IsNormalFile(htm))
        return htm;
    return helpFolder + QStringLiteral("orvalen.html");
}

void frmWeb::Form_Load() {
    // On screen first, while the page loads.
    show();
    helpDate_ = platform::Clock::LongDate(services_.clock.Today());
    controls_.lblTitulo->setText(TitleText(helpDate_));
    helpFolder_ = QDir(applicationFolder_).filePath(QStringLiteral("Help")) + QLatin1Char('/');
    helpPage_ = ChooseHelpPage(helpFolder_);
    if (!helpPage_.isEmpty())
        controls_.wbRosario->Navigate(helpPage_);
}

void frmWeb::CloseHelp() {
    // Hiding and destroying the window can raise its close request again: that request,
    // and any other that comes before the window is gone, finds the close under way.
    if (closing_)
        return;
    closing_ = true;
    // The main window comes back first, so the program is never without a visible window,
    // and where the person left it: the window manager places a window that is shown again
    // anew unless the window names its position, and a drag, which the window manager
    // makes, leaves it none.
    if (mainWindow_) {
        if (QWindow* handle = mainWindow_->windowHandle())
            handle->setPosition(mainWindow_->geometry().topLeft());
        mainWindow_->show();
    }
    hide();
    // Destroyed once control is back in the event loop: CloseHelp may run inside a click
    // on one of this window's own pictures.
    deleteLater();
}

void frmWeb::closeEvent(QCloseEvent* event) {
    event->accept();
    CloseHelp();
}

void frmWeb::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    CloseHelp();
}
