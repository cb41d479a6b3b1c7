#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "controls/SkinnedFrame.h"

namespace platform {
class Clock;
class Pictures;
}  // namespace platform
class HelpBrowser;

// The controls of the help window by their layout names: its frame's and the page.
struct WebControls : FrameControls {
    HelpBrowser* wbRosario = nullptr;
};

// The help window: shows the program's help page in place of the main window, which stays
// hidden while it is open, minimised or not. It is made anew for every opening; closing it
// by any route destroys it and shows the main window again as it was left.
class frmWeb : public QWidget {
    Q_OBJECT
  public:
    // mainWindow: shown again when this window closes. filesPath: the data folder of the
    // frame pictures, with its trailing separator.
    // pictures: the frame's pressed looks; clock: the date of the title.
    frmWeb(platform::Pictures& pictures, platform::Clock& clock, QWidget* mainWindow,
           const QString& applicationFolder, const QString& filesPath);
    ~frmWeb() override;

    WebControls& Controls() { return controls_; }
    SkinnedFrame& Frame() { return *frame_; }

    // The window's load: shows the window, dates its title and shows the help page.
    void Form_Load();
    // Destroys this window (once, however often it is asked) and shows the main window.
    void CloseHelp();

    QString HelpDate() const { return helpDate_; }
    QString HelpFolder() const { return helpFolder_; }
    QString HelpPage() const { return helpPage_; }

    // The page of a help folder (given with its trailing separator): "orvalen.htm" when it
    // is a normal file (not a folder, not hidden), otherwise "orvalen.html", whether or not
    // that one exists.
    static QString ChooseHelpPage(const QString& helpFolder);
    // The title text for a date in the long format.
    static QString TitleText(const QString& helpDate);

    static const QString Caption;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window, as its close picture does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildLayout();
    void ConnectEvents();

    platform::Pictures& pictures_;
    platform::Clock& clock_;
    QPointer<QWidget> mainWindow_;
    const QString applicationFolder_;
    const QString filesPath_;
    WebControls controls_;
    std::unique_ptr<SkinnedFrame> frame_;
    QString helpDate_;
    QString helpFolder_;
    QString helpPage_;
    bool closing_ = false;
};
