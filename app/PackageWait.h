#pragma once

#include <QString>
#include <QtGlobal>

class QLabel;
class QProgressBar;
namespace platform {
class Clock;
class Shell;
}  // namespace platform

// The wait while the data package unpacks. For 19.99 seconds on the monotonic clock the
// bar moves one unit per hundredth of a second; then, while the package still runs, the
// bar stands full and the status line says that the files are still being unpacked, until
// the limit: a package that has not finished by then never will (it hangs, or waits for
// input that never comes). A timer ticks in a local event loop, so the window repaints and
// can be moved while the processor stays idle between ticks.
class PackageWait {
  public:
    static constexpr qint64 LengthMs = 19990;
    // Five minutes from the start of the wait: the real package unpacks in a few seconds,
    // so this leaves room for the slowest disk and a machine busy with other work.
    static constexpr qint64 LimitMs = 5 * 60 * 1000;
    // The bar's 2000 units fill 403 pixels: a tick every 25 ms moves it by at most one
    // device pixel even on a screen scaled by two. A tick every 10 ms looks the same and
    // took 1.8 % of a core, against 1.1 %, mostly in waking up.
    static constexpr int TickMs = 25;
    static constexpr int FullBar = 2000;
    static const QString StillUnpackingStatus;

    // The bar after elapsedMs of waiting: one unit for every hundredth of a second begun.
    static int ProgressAt(qint64 elapsedMs);

    PackageWait(platform::Clock& clock, platform::Shell& shell, QProgressBar* bar, QLabel* status);
    // Returns when the wait is over: true once the package has finished, false when it still
    // ran at the limit (limitMs from the start; not below LengthMs).
    bool Run(int tickMs = TickMs, qint64 limitMs = LimitMs);

  private:
    // One tick of the timer; true when the wait is over.
    bool Tick(qint64 limitMs);
    void ShowStillUnpacking();

    platform::Clock& clock_;
    platform::Shell& shell_;
    QProgressBar* bar_;
    QLabel* status_;
    qint64 startMs_ = 0;
    bool finished_ = false;
    bool stillUnpackingShown_ = false;
    QString statusBefore_;
};
