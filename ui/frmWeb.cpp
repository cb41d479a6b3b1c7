#include "ui/frmWeb.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

#include "controls/HelpBrowser.h"
#include "controls/PictureBox.h"
#include "controls/Skin.h"
#include "controls/SkinnedFrame.h"
#include "controls/Stacking.h"
#include "controls/Twips.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "ui/AccessibleNames.h"

const QString frmWeb::Caption = QStringLiteral("   El Santo Dorozav - Introducción y Ayuda");

namespace {

// The page's background: a warm paper colour, calm to read on for a long while.
const QColor PageColour(251, 246, 233);

}  // namespace

frmWeb::frmWeb(platform::Pictures& pictures, platform::Clock& clock, QWidget* mainWindow,
               const QString& applicationFolder, const QString& filesPath)
    : pictures_(pictures),
      clock_(clock),
      mainWindow_(mainWindow),
      applicationFolder_(applicationFolder),
      filesPath_(filesPath) {
    BuildLayout();
    frame_ = std::make_unique<SkinnedFrame>(controls_, pictures_, filesPath_);
    ConnectEvents();
    NameHelpWindowControls(controls_);
}

frmWeb::~frmWeb() = default;

void frmWeb::BuildLayout() {
    WebControls& c = controls_;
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

    FrameControls& frame = c;
    frame = BuildSkinnedFrame(this, {/*imgTitulo*/ {0, 0, 12000, 315},
                                     /*lblTitulo*/ {540, 30, 7185, 255},
                                     /*imgControl*/ {30, 30, 210, 210},
                                     /*imgMin*/ {11100, 30, 255, 255},
                                     /*imgMax*/ {11400, 30, 255, 255},
                                     /*imgCerrar*/ {11700, 30, 255, 255},
                                     /*Image1*/ {0, 300, 210, 8280},
                                     /*Image2*/ {90, 8340, 11775, 225},
                                     /*Image3*/ {11760, 300, 240, 8280}});
    c.imgCerrar->setToolTip(QStringLiteral("Cerrar Ventana"));

    // The layout's order, the top of the stack first: the page over the borders it
    // overlaps, the title text and the frame pictures over the title strip.
    StackFromTheTop({c.wbRosario, c.lblTitulo, c.Image3, c.Image1, c.imgCerrar, c.imgMin, c.imgMax,
                     c.imgControl, c.imgTitulo, c.Image2});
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
    if (FileSystem::IsNormalFile(htm))
        return htm;
    return helpFolder + QStringLiteral("orvalen.html");
}

void frmWeb::Form_Load() {
    // On screen first, while the page loads.
    show();
    helpDate_ = platform::Clock::LongDate(clock_.Today());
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
