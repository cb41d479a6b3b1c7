#include "ui/HelpWindow.h"

#include <QWidget>

#include "ui/frmWeb.h"

HelpWindow::HelpWindow(const PrayerState& state, MainControls& controls,
                       platform::Services& services)
    : state_(state), controls_(controls), services_(services) {}

HelpWindow::~HelpWindow() {
    delete web_.data();
}

frmWeb* HelpWindow::Window() const {
    return web_;
}

void HelpWindow::BringForward() {
    QWidget* window = web_ && !web_->isHidden() ? web_.data() : controls_.window;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void HelpWindow::cmdInfo_Click() {
    controls_.window->hide();
    // One help window at a time: while it is open the main window is hidden, so this only
    // brings the open one back to the front.
    if (web_ && !web_->isHidden()) {
        web_->showNormal();
        web_->raise();
        return;
    }
    web_ = new frmWeb(services_, controls_.window, applicationFolder_, state_.FilesPath);
    web_->Form_Load();
}
