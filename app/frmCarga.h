#pragma once

#include <QWidget>
#include <optional>

#include "app/PackageWait.h"

class QLabel;
class QProgressBar;
namespace platform {
struct Services;
}

// The first-run set-up window: its status line and progress bar stay on screen while the
// data package unpacks the data, the codec is installed and the uninstall log rewritten.
class frmCarga : public QWidget {
    Q_OBJECT
  public:
    explicit frmCarga(platform::Services& services, QWidget* parent = nullptr);

    // The set-up, in order: the window and its status line shown, the package started in
    // the application folder, the wait, the codec step, the log rewritten, the package
    // deleted. False when a failure ended the program.
    bool Load(const QString& applicationFolder);

    // The steps of the load after the package has started. WaitForPackage is false when
    // the package had not finished at the limit.
    bool WaitForPackage();
    bool CheckAudioCodec();
    bool DeletePackage();

    static const QString PackageName;
    static const QString FirstRunStatus;
    static QString TitleAndVersion();
    // Why the set-up ends when the package has not finished within limitMs.
    static QString PackageUnfinishedError(qint64 limitMs);
    // The reason given when the package ended with an error (its exit code), or was ended
    // from outside (none).
    static QString PackageFailedError(std::optional<int> exitCode);

    // How often the wait looks at the clock; tests that move the clock themselves make
    // it tick as fast as events allow.
    int WaitTickMs = PackageWait::TickMs;
    // How long the package may run; tests give it less.
    qint64 PackageLimitMs = PackageWait::LimitMs;

    QLabel* Label1 = nullptr;
    QLabel* lblCarga = nullptr;
    QProgressBar* prgCarga = nullptr;

  protected:
    // A close request while the set-up runs is ignored: the set-up must complete.
    void closeEvent(QCloseEvent* event) override;

  private:
    bool RunSetUp();

    platform::Services& services_;
    QString applicationFolder_;
    bool settingUp_ = false;
};
