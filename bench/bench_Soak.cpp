// A long prayer session: the installed program (the build's, in an application folder with
// the build's Files and Help, every sound replaced by a tone of a fifth of a second) prays
// today's whole Rosary four times back to back on an X server of its own with a sound
// server, each started with a click on Start once the one before has ended. Every few
// seconds it reads the program's resident memory (VmRSS of /proc/PID/status), its open file
// descriptors (the entries of /proc/PID/fd) and its threads, and tells whether any of them
// grows after the first Rosary: a leak per prayer would show as a rise from the end of the
// first Rosary to the end of the fourth.
//
//   bench_Soak [Rosaries, 4 unless given] [seconds between samples, 5 unless given]
//              [program, the build's unless given]
//
// Targets: no more open file descriptors and no more threads at the end of the last
// Rosary than at the end of the first, and resident memory at most 64 KiB a Rosary above
// it (from the end of the first to the end of the last, divided by the Rosaries between).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "bench/Summary.h"
#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"
#include "tests/fixtures/WavFixtures.h"

namespace {

const QString BuiltFiles = QStringLiteral(ORVALEN_BUILD_DIR "/Files");
const QString BuiltHelp = QStringLiteral(ORVALEN_BUILD_DIR "/Help");
const QRegularExpression MainTitle(QStringLiteral("^(El )?Santo (Dorozav|Zidedivev)"));

constexpr int ToneMs = 200;
// A Rosary that has not ended in this time is taken for a hang.
constexpr int LongestRosaryMs = 20 * 60 * 1000;
// More than this a Rosary, kept from one Rosary to the next, is taken for a leak: a
// kilobyte lost for each of the some 80 sounds of a Rosary would pass it.
constexpr double MostRssGrowthKiB = 64;

int Pixels(int twips) {
    return qRound(twips / 15.0);
}

// The buttons' frame of the main window and the Start button's centre, from its layout.
const QRect Buttons(Pixels(6600), Pixels(360), Pixels(675), Pixels(2985));
const QPoint StartButton((6600 + 120 + 225) / 15, (360 + 240 + 225) / 15);

struct Sample {
    double seconds;
    int rosary;  // 1 to N while praying, 0 before the first
    double rssKiB;
    int descriptors;
    int threads;
};

// The process's resident memory, open descriptors and threads now; false when it is gone.
bool Read(qint64 pid, Sample* sample) {
    const QByteArray status = fixtures::ReadBytes(QStringLiteral("/proc/%1/status").arg(pid));
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const QRegularExpression threads(QStringLiteral("Threads:\\s+(\\d+)"));
    const QString text = QString::fromLatin1(status);
    const QRegularExpressionMatch rssMatch = rss.match(text);
    const QRegularExpressionMatch threadsMatch = threads.match(text);
    if (!rssMatch.hasMatch() || !threadsMatch.hasMatch())
        return false;
    sample->rssKiB = rssMatch.captured(1).toDouble();
    sample->threads = threadsMatch.captured(1).toInt();
    sample->descriptors = int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                  .size());
    return true;
}

void Print(const Sample& sample, const char* note) {
    std::printf("%8.1f s  Rosary %d  RSS %8.0f KiB  fds %3d  threads %3d%s\n", sample.seconds,
                sample.rosary, sample.rssKiB, sample.descriptors, sample.threads, note);
    std::fflush(stdout);
}

bool MakeApplication(e2e::Desktop& desktop, const QString& program) {
    if (!desktop.MakeApplicationFolder(program) || !desktop.CopyFolder(BuiltFiles, "Files") ||
        !desktop.CopyFolder(BuiltHelp, "Help")) {
        std::fprintf(stderr, "%s\n", qPrintable(desktop.Error()));
        return false;
    }
    const QDir files(desktop.ApplicationFolder() + "/Files");
    for (const QString& sound : files.entryList({"*.wav"})) {
        QString error;
        if (!fixtures::ReplaceByTone(files.filePath(sound), ToneMs, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(sound), qPrintable(error));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rosaries = argc > 1 ? QByteArray(argv[1]).toInt() : 4;
    const int everyMs = (argc > 2 ? QByteArray(argv[2]).toInt() : 5) * 1000;
    const QString program =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(ORVALEN_PROGRAM);
    if (rosaries < 2 || everyMs <= 0) {
        std::fprintf(stderr, "usage: bench_Soak [Rosaries, at least 2] [seconds] [program]\n");
        return 2;
    }
    for (const char* tool : {"Xvfb", "xdotool", "import", "pactl", "lame"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is missing\n", tool);
            return 1;
        }
    e2e::Desktop desktop(QStringLiteral("bench_Soak"));
    if (!desktop.StartDisplay(QSize(1024, 768), false) || !desktop.StartSoundServer()) {
        std::fprintf(stderr, "%s\n", qPrintable(desktop.Error()));
        return 1;
    }
    if (!MakeApplication(desktop, program))
        return 1;
    std::printf("program %s; %d Rosaries, a sample every %d s, every sound a %d ms tone\n",
                qPrintable(program), rosaries, everyMs / 1000, ToneMs);

    std::unique_ptr<e2e::Program> orvalen = desktop.StartProgram();
    const QString window = orvalen->waitForStarted(10000)
                               ? desktop.WaitForWindow(MainTitle, e2e::StartTimeoutMs)
                               : QString();
    const QImage idle =
        window.isEmpty() ? QImage() : desktop.WaitUntilStill(window, 1000, e2e::StartTimeoutMs);
    if (idle.isNull()) {
        std::fprintf(stderr, "no settled main window; output: %s\n", qPrintable(orvalen->Output()));
        return 1;
    }
    const qint64 pid = orvalen->processId();
    // The pointer away from the window between clicks, where it shows no tooltip.
    desktop.Xdotool({"mousemove", "1020", "760"});
    const auto buttonsIdle = [&] {
        const QImage shot = desktop.Screenshot(window);
        return shot.size() == idle.size() && e2e::DifferingPixels(shot, idle, Buttons) == 0;
    };

    QElapsedTimer clock;
    clock.start();
    QList<Sample> samples;
    QList<Sample> ends;  // at the end of each Rosary
    QList<double> lengths;
    const auto take = [&](int rosary, const char* note) {
        Sample sample{clock.elapsed() / 1000.0, rosary, 0, 0, 0};
        if (!Read(pid, &sample))
            return false;
        samples.append(sample);
        Print(sample, note);
        return true;
    };
    if (!take(0, "  idle, before the first Rosary"))
        return 1;
    for (int rosary = 1; rosary <= rosaries; ++rosary) {
        QElapsedTimer praying;
        praying.start();
        desktop.Click(window, StartButton);
        desktop.Xdotool({"mousemove", "1020", "760"});
        if (!e2e::WaitFor([&] { return !buttonsIdle(); }, e2e::ReactTimeoutMs)) {
            std::fprintf(stderr, "Start did not start Rosary %d\n", rosary);
            return 1;
        }
        QElapsedTimer sinceSample;
        sinceSample.start();
        // Until the buttons are idle again: the Rosary has ended.
        while (!buttonsIdle()) {
            if (orvalen->state() != QProcess::Running || praying.elapsed() > LongestRosaryMs) {
                std::fprintf(stderr, "Rosary %d did not end; output: %s\n", rosary,
                             qPrintable(orvalen->Output()));
                return 1;
            }
            if (sinceSample.elapsed() >= everyMs) {
                sinceSample.restart();
                if (!take(rosary, ""))
                    return 1;
            }
            QTest::qWait(250);
        }
        lengths.append(praying.elapsed() / 1000.0);
        if (!take(rosary, "  the Rosary has ended"))
            return 1;
        ends.append(samples.last());
    }
    const QStringList messages = e2e::MessagesIn(orvalen->Output());
    e2e::Stop(orvalen.get());

    std::printf("Rosaries lasted");
    for (const double seconds : lengths)
        std::printf(" %.1f s", seconds);
    std::printf("; %lld message(s)%s%s\n", qint64(messages.size()), messages.isEmpty() ? "" : ": ",
                qPrintable(messages.join(" / ")));
    const Sample& first = ends.first();
    const Sample& last = ends.last();
    double peak = 0;
    for (const Sample& sample : samples)
        if (sample.rosary >= 2)
            peak = std::max(peak, sample.rssKiB);
    const std::string span = Summary::Format("end of Rosary %.0f against the first", rosaries);
    // Memory settles after the first Rosary; what it gains from one end of a Rosary to the
    // next after that is kept for good.
    const double perRosaryKiB = (last.rssKiB - first.rssKiB) / (rosaries - 1);
    Summary::Line(
        "Soak: resident memory growth per Rosary after the first", perRosaryKiB, 0, "KiB",
        Summary::Format("%+.0f KiB from the end of the first Rosary", last.rssKiB - first.rssKiB) +
            Summary::Format(" (%.0f KiB) to the end of the last", first.rssKiB) +
            Summary::Format(", peak after the first %.0f KiB", peak),
        Summary::Format("<= %.0f KiB", MostRssGrowthKiB), perRosaryKiB <= MostRssGrowthKiB);
    Summary::Line("Soak: open file descriptors growth after the first Rosary",
                  last.descriptors - first.descriptors, 0, "", span, "none",
                  last.descriptors <= first.descriptors);
    Summary::Line("Soak: threads growth after the first Rosary", last.threads - first.threads, 0,
                  "", span, "none", last.threads <= first.threads);
    return messages.isEmpty() ? 0 : 1;
}
