/*
 * Drives the bar from the monotonic clock in a local event loop fed by a timer, then asks the
 * shell whether the package still runs until it stops or the limit passes. Run resets the state
 * and starts the loop. Tick ends the loop by returning true. ShowStillUnpacking saves the status
 * text once, so Run can put it back.
 */
#include "app/PackageWait.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "platform/Clock.h"
#include "platform/Shell.h"

const QString PackageWait::StillUnpackingStatus = QStringLiteral(
    "Se están terminando de copiar los archivos de la aplicación. Espere unos segundos más "
    "por favor.");

int PackageWait::ProgressAt(qint64 elapsedMs) {
    if (elapsedMs <= 0)
        return 0;
    // Rounds up to whole hundredths: 1 ms and 10 ms give 1, 11 ms gives 2, 19990 ms gives 1999,
    // and qMin caps longer times at FullBar.
    return int(qMin<qint64>(FullBar, (elapsedMs + 9) / 10));
}

PackageWait::PackageWait(platform::Clock& clock, platform::Shell& shell, QProgressBar* bar,
                         QLabel* status)
    : clock_(clock), shell_(shell), bar_(bar), status_(status) {}

bool PackageWait::Run(int tickMs, qint64 limitMs) {
    // Every Run starts from fresh state, so the result and the saved status belong to this wait
    // only.
    startMs_ = clock_.MonotonicMs();
    finished_ = false;
    stillUnpackingShown_ = false;
    bar_->setValue(bar_->minimum());
    QEventLoop loop;
    QTimer ticks;
    ticks.setInterval(tickMs);
    // The lambda holds the loop by reference. It fires only while exec runs, and both the timer
    // and the loop end with Run.
    QObject::connect(&ticks, &QTimer::timeout, &loop, [this, &loop, limitMs] {
        if (Tick(limitMs))
            loop.quit();
    });
    ticks.start();
    loop.exec();
    // The set-up goes on under its first status line.
    if (stillUnpackingShown_)
        status_->setText(statusBefore_);
    return finished_;
}

bool PackageWait::Tick(qint64 limitMs) {
    const qint64 elapsedMs = clock_.MonotonicMs() - startMs_;
    // Before LengthMs the shell is not asked, so even a package that finished early leaves the bar
    // to fill.
    if (elapsedMs < LengthMs) {
        bar_->setValue(ProgressAt(elapsedMs));
        return false;
    }
    // Set on every tick past LengthMs, so at the limit it is false while the package still runs,
    // and Run returns false.
    finished_ = !shell_.Running();
    if (finished_ || elapsedMs >= limitMs)
        return true;
    ShowStillUnpacking();
    return false;
}

void PackageWait::ShowStillUnpacking() {
    // Without this guard a second call would save the still-unpacking text itself as the status to
    // restore.
    if (stillUnpackingShown_)
        return;
    stillUnpackingShown_ = true;
    statusBefore_ = status_->text();
    bar_->setValue(FullBar);
    status_->setText(StillUnpackingStatus);
}
