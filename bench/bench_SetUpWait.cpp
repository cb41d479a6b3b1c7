// Processor time of the first-run set-up's 20-second wait, with the real clock, against
// its wall time, beside two references measured the same way: the same window shown and
// idle for as long (the baseline), and the polling loop that never sleeps, as the wait was
// first written (for a few seconds only; it keeps one core busy).
//
//   bench_SetUpWait [waits] [polling seconds]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/PackageWait.h"
#include "app/frmCarga.h"
#include "platform/SystemServices.h"

namespace {

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Measure(const char* name, const std::function<void()>& run) {
    QElapsedTimer wall;
    const double before = ProcessorSeconds();
    wall.start();
    run();
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    const double processor = ProcessorSeconds() - before;
    std::printf("%-34s wall %7.3f s  cpu %7.3f s  share of one core %6.2f %%\n", name, wallSeconds,
                processor, 100.0 * processor / wallSeconds);
    std::fflush(stdout);
}

// The wait as first written: events processed on every pass, never a sleep.
void PollWithoutSleeping(QProgressBar* bar, qint64 lengthMs) {
    QElapsedTimer clock;
    clock.start();
    int counter = 0;
    bar->setValue(0);
    while (clock.elapsed() < lengthMs) {
        QCoreApplication::processEvents();
        if (clock.elapsed() > counter * 10) {
            QCoreApplication::processEvents();
            bar->setValue(++counter);
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int waits = argc > 1 ? QByteArray(argv[1]).toInt() : 3;
    const int pollingSeconds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

    platform::SystemServices real;
    frmCarga window(real.Get());
    window.show();
    QCoreApplication::processEvents();

    Measure("baseline: shown, idle for 19.99 s", [] {
        QEventLoop idle;
        QTimer::singleShot(int(PackageWait::LengthMs), Qt::PreciseTimer, &idle, &QEventLoop::quit);
        idle.exec();
    });
    for (int k = 1; k <= waits; ++k)
        Measure(qPrintable(QStringLiteral("the wait, run %1").arg(k)),
                [&] { window.WaitForPackage(); });
    if (pollingSeconds > 0)
        Measure(qPrintable(QStringLiteral("polling without sleeping, %1 s").arg(pollingSeconds)),
                [&] { PollWithoutSleeping(window.prgCarga, pollingSeconds * 1000); });
    return 0;
}
