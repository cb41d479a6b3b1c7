#pragma once

#include <QPointer>
#include <QString>

namespace platform {
class Clock;
class Pictures;
}  // namespace platform
class frmWeb;
class QWidget;

// The Help button: the help window takes the main window's place. The main window is
// hidden, a new help window opens, and closing it shows the main window again; the prayer
// is left as it was.
class HelpButton {
  public:
    // filesPath: the data folder of the help window's frame pictures, with its trailing
    // separator. pictures and clock: what the help window uses.
    HelpButton(const QString& filesPath, QWidget* mainWindow, platform::Pictures& pictures,
               platform::Clock& clock);
    // A help window still open goes with the main window.
    ~HelpButton();

    // The folder of the executable, where the Help folder lies; set by the main window's load.
    void SetApplicationFolder(const QString& folder) { applicationFolder_ = folder; }
    QString ApplicationFolder() const { return applicationFolder_; }

    void cmdInfo_Click();
    // What a second copy of the program brings forward: the help window while it is open,
    // since it then stands in for the hidden main window, otherwise the main window; never
    // another of the program's windows. Restored when minimised, raised, given the keyboard.
    void BringForward();

    // The help window while it is open, otherwise null.
    frmWeb* Window() const;

  private:
    const QString& filesPath_;
    QWidget* mainWindow_;
    platform::Pictures& pictures_;
    platform::Clock& clock_;
    QString applicationFolder_;
    QPointer<frmWeb> web_;
};
