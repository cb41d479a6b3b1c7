// Processor time of the first-run set-up's 20-second wait, with the real clock, against
// its wall time, beside two references measured the same way: the same window shown and
// idle for as long (the baseline), and the polling loop that never sleeps, as the wait was
// first written (for a few seconds only; it keeps one core busy). Target: the wait under
// 2 % of one core, the mean of its runs.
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
#include <string>

#include "app/PackageWait.h"
#include "app/frmCarga.h"
#include "bench/Summary.h"
#include "platform/SystemServices.h"

namespace {

constexpr double ShareTarget = 2.0;  // per cent of one core

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Processor time as a share of one core over the run's wall time, in per cent.
double Measure(const char* name, const std::function<void()>& run) {
    QElapsedTimer wall;
    const double before = ProcessorSeconds();
    wall.start();
    run();
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    const double processor = ProcessorSeconds() - before;
    const double share = 100.0 * processor / wallSeconds;
    std::printf("%-34s wall %7.3f s  cpu %7.3f s  share of one core %6.2f %%\n", name, wallSeconds,
                processor, share);
    std::fflush(stdout);
    return share;
}

// A share against the idle window's: the difference in points of one core, and the
// multiple when the baseline used any processor time that the clock could see.
std::string AgainstBaseline(double share, double baseline) {
    std::string text = Summary::Format("%+.2f points", share - baseline);
    if (baseline > 0)
        text += Summary::Format(", %.1f x", share / baseline);
    return text;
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

    const double baseline = Measure("baseline: shown, idle for 19.99 s", [] {
        QEventLoop idle;
        QTimer::singleShot(int(PackageWait::LengthMs), Qt::PreciseTimer, &idle, &QEventLoop::quit);
        idle.exec();
    });
    double waitShares = 0;
    for (int k = 1; k <= waits; ++k)
        waitShares += Measure(qPrintable(QStringLiteral("the wait, run %1").arg(k)),
                              [&] { window.WaitForPackage(); });
    const std::string platform = QGuiApplication::platformName().toStdString();
    if (waits > 0) {
        const double share = waitShares / waits;
        Summary::Line("first-run wait, cpu share of one core, " + platform, share, baseline, "%",
                      AgainstBaseline(share, baseline), Summary::Format("< %.0f %%", ShareTarget),
                      share < ShareTarget);
    }
    if (pollingSeconds > 0) {
        const double share = Measure(
            qPrintable(QStringLiteral("polling without sleeping, %1 s").arg(pollingSeconds)),
            [&] { PollWithoutSleeping(window.prgCarga, pollingSeconds * 1000); });
        Summary::Line("polling loop without sleeping (reference), " + platform, share, baseline,
                      "%", AgainstBaseline(share, baseline));
    }
    return 0;
}
