#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
namespace platform {
struct Services;
}

// The first-run set-up window: its status line and progress bar stay on screen while the
// data package is unpacked.
class frmCarga : public QWidget {
    Q_OBJECT
public:
    explicit frmCarga(platform::Services& services, QWidget* parent = nullptr);

    // The set-up: shows the window and its status line.
    void Load();

    static const QString FirstRunStatus;
    static QString TitleAndVersion();

    QLabel* Label1 = nullptr;
    QLabel* lblCarga = nullptr;
    QProgressBar* prgCarga = nullptr;

private:
    platform::Services& services_;
};
