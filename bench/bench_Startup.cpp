// The whole process from its start to the idle main window, and its peak memory: the
// program built to quit when idle (orvalen_quit_when_idle, in an application folder whose
// Files and Help folders are installed, so that no first-run set-up happens) against the
// bare window with Qt Multimedia initialised, built to quit likewise. The two run in turn,
// on whatever display QT_QPA_PLATFORM names, after one unmeasured run of each that warms
// the file cache.
//
//   bench_Startup [runs]
//
// For each run: the time to the idle window (the idle moment the program prints, against
// the moment before it was started), the time until the process was reaped, the processor
// time and the peak resident memory (ru_maxrss of wait4).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "bench/Summary.h"

extern char** environ;

namespace {

constexpr double StartTarget = 1.3;
constexpr double MemoryTargetMiB = 15.0;
constexpr int TimeoutMs = 60000;

struct Run {
    QByteArray window;  // the idle window's title
    double toIdleMs = 0;
    double toExitMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

double Ms(const timeval& t) {
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

// Everything the program writes to the pipe until it closes it, which the program does
// when it ends; false when that takes longer than `timeoutMs`. Closes the descriptor.
bool ReadToEnd(int fd, int timeoutMs, QByteArray* bytes) {
    const long long deadlineNs = MonotonicNs() + timeoutMs * 1000000LL;
    bool ended = false;
    for (;;) {
        const long long leftMs = (deadlineNs - MonotonicNs()) / 1000000;
        pollfd readable{fd, POLLIN, 0};
        if (leftMs <= 0 || poll(&readable, 1, int(leftMs)) == 0)
            break;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes->append(buffer, n);
        else if (n == 0 || errno != EINTR) {
            ended = n == 0;
            break;
        }
    }
    close(fd);
    return ended;
}

// Runs the program once; nothing when it failed or never reported its idle window, after
// saying why, with what it wrote to its error output.
std::optional<Run> RunOnce(const char* program) {
    static const QByteArray IdleMark = QByteArrayLiteral("idle-at-ns ");
    // Close-on-exec: the program keeps only the copies made for its output.
    int out[2];
    char errorLog[] = "/tmp/bench_Startup-XXXXXX";
    const int errorFile = mkostemp(errorLog, O_CLOEXEC);
    if (errorFile < 0 || pipe2(out, O_CLOEXEC) != 0) {
        std::perror("bench_Startup");
        return std::nullopt;
    }
    unlink(errorLog);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFile, STDERR_FILENO);
    char* const argv[] = {const_cast<char*>(program), nullptr};

    const long long startNs = MonotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "%s: cannot start: %s\n", program, std::strerror(spawned));
        close(out[0]);
        close(errorFile);
        return std::nullopt;
    }
    QByteArray output;
    // A program that waits for a person, as on a message box, would never end.
    const bool ended = ReadToEnd(out[0], TimeoutMs, &output);
    if (!ended)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long exitNs = MonotonicNs();

    const qsizetype at = output.indexOf(IdleMark);
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ended || !exitedWell || at < 0) {
        const char* why = !ended       ? "did not end within the time allowed, so was killed"
                          : exitedWell ? "ended without reaching an idle window"
                                       : "failed";
        lseek(errorFile, 0, SEEK_SET);
        QByteArray errors;
        ReadToEnd(errorFile, TimeoutMs, &errors);
        std::fprintf(stderr, "%s %s; its error output:\n%s\n", program, why, errors.constData());
        return std::nullopt;
    }
    close(errorFile);
    const QByteArray idleLine = output.mid(at + IdleMark.size()).split('\n').first();
    const qsizetype space = idleLine.indexOf(' ');
    Run run;
    run.window = space < 0 ? QByteArray() : idleLine.mid(space + 1);
    run.toIdleMs = (idleLine.left(space).toLongLong() - startNs) / 1e6;
    run.toExitMs = (exitNs - startNs) / 1e6;
    run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    run.peakMiB = usage.ru_maxrss / 1024.0;  // kibibytes on Linux
    return run;
}

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
QList<double> Column(const QList<Run>& runs, Field field) {
    QList<double> values;
    for (const Run& run : runs)
        values.append(run.*field);
    return values;
}

void PrintRun(const char* name, int index, const Run& run) {
    std::printf("%-10s run %2d  to idle %8.1f ms  to exit %8.1f ms  cpu %8.1f ms  peak %7.1f MiB\n",
                name, index, run.toIdleMs, run.toExitMs, run.cpuMs, run.peakMiB);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string display = platform ? platform : "default";
    const char* programs[] = {ORVALEN_QUIT_WHEN_IDLE, BARE_WINDOW_QUIT_WHEN_IDLE};
    const char* names[] = {"program", "baseline"};
    std::printf("platform %s, %d runs of each in turn\n", display.c_str(), runs);

    for (int which : {0, 1}) {
        const std::optional<Run> warmUp = RunOnce(programs[which]);
        if (!warmUp)
            return 1;
        std::printf("%-10s %s, idle window \"%s\"\n", names[which], programs[which],
                    warmUp->window.constData());
    }
    QList<Run> measured[2];
    for (int k = 0; k < runs; ++k) {
        // Each pair starts with the other program than the pair before.
        for (int which : {k % 2, 1 - k % 2}) {
            const std::optional<Run> run = RunOnce(programs[which]);
            if (!run)
                return 1;
            measured[which].append(*run);
            PrintRun(names[which], k + 1, *run);
        }
    }

    const auto report = [&](const char* measure, double Run::*field, const char* unit) {
        const QList<double> program = Column(measured[0], field);
        const QList<double> baseline = Column(measured[1], field);
        const std::pair medians{Median(program), Median(baseline)};
        const std::pair fastest{*std::min_element(program.begin(), program.end()),
                                *std::min_element(baseline.begin(), baseline.end())};
        std::printf(
            "%-8s median program %8.1f %s  baseline %8.1f %s  ratio %.2f;  "
            "least program %8.1f  baseline %8.1f  ratio %.2f\n",
            measure, medians.first, unit, medians.second, unit, medians.first / medians.second,
            fastest.first, fastest.second, fastest.first / fastest.second);
        return std::make_pair(medians, fastest);
    };
    const auto [idle, idleLeast] = report("to idle", &Run::toIdleMs, "ms");
    const auto [end, endLeast] = report("to exit", &Run::toExitMs, "ms");
    const auto [cpu, cpuLeast] = report("cpu", &Run::cpuMs, "ms");
    const auto [peak, peakLeast] = report("peak", &Run::peakMiB, "MiB");

    Summary::Ratio("start to idle window, " + display, idle.first, idle.second, "ms", StartTarget);
    // The fastest runs are the least disturbed by other work on the machine.
    Summary::Line("start to idle window, fastest runs, " + display, idleLeast.first,
                  idleLeast.second, "ms", Summary::RatioText(idleLeast.first, idleLeast.second));
    Summary::Ratio("start to process end, " + display, end.first, end.second, "ms", StartTarget);
    // The processor time waits for no other process: on a busy machine the steadier figure.
    Summary::Line("processor time, start to end, " + display, cpu.first, cpu.second, "ms",
                  Summary::RatioText(cpu.first, cpu.second));
    Summary::Difference("peak memory, " + display, peak.first, peak.second, "MiB", MemoryTargetMiB);
    return 0;
}
