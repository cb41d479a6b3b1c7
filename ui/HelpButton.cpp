#include "ui/HelpButton.h"

#include <QWidget>

#include "ui/frmWeb.h"

HelpButton::HelpButton(const QString& filesPath, QWidget* mainWindow, platform::Pictures& pictures,
                       platform::Clock& clock)
    : filesPath_(filesPath), mainWindow_(mainWindow), pictures_(pictures), clock_(clock) {}

HelpButton::~HelpButton() {
    delete web_.data();
}

frmWeb* HelpButton::Window() const {
    return web_;
}

void HelpButton::BringForward() {
    QWidget* window = web_ && !web_->isHidden() ? web_.data() : mainWindow_;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void HelpButton::cmdInfo_Click() {
    mainWindow_->hide();
    // One help window at a time: while it is open the main window is hidden, so this only
    // brings the open one back to the front.
    if (web_ && !web_->isHidden()) {
        web_->showNormal();
        web_->raise();
        return;
    }
    web_ = new frmWeb(pictures_, clock_, mainWindow_, applicationFolder_, filesPath_);
    web_->Form_Load();
}
