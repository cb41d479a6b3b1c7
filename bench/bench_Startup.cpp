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
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <algorithm>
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

// Runs the program once; nothing when it failed or never reported its idle window, after
// saying why, with what it wrote to its error output.
std::optional<Run> RunOnce(const char* program) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    char errorLog[] = "/tmp/bench_Startup-XXXXXX";
    const int errorFile = mkstemp(errorLog);
    unlink(errorLog);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFile, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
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
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            output.append(buffer, n);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long exitNs = MonotonicNs();

    const int at = output.indexOf("idle-at-ns ");
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!exitedWell || at < 0) {
        std::fprintf(stderr, "%s: %s; its error output:\n", program,
                     exitedWell ? "ended without reaching an idle window" : "failed");
        lseek(errorFile, 0, SEEK_SET);
        for (ssize_t n; (n = read(errorFile, buffer, sizeof buffer)) > 0;)
            std::fwrite(buffer, 1, size_t(n), stderr);
        close(errorFile);
        return std::nullopt;
    }
    close(errorFile);
    const QByteArray idleLine = output.mid(at + 11).split('\n').first();
    const qsizetype space = idleLine.indexOf(' ');
    const long long idleNs = idleLine.left(space).toLongLong();
    Run run;
    run.window = space < 0 ? QByteArray() : idleLine.mid(space + 1);
    run.toIdleMs = (idleNs - startNs) / 1e6;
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
        const double program = Median(Column(measured[0], field));
        const double baseline = Median(Column(measured[1], field));
        std::printf("median %-8s program %8.1f %s  baseline %8.1f %s  ratio %.2f\n", measure,
                    program, unit, baseline, unit, program / baseline);
        return std::make_pair(program, baseline);
    };
    const auto [idle, idleBase] = report("to idle", &Run::toIdleMs, "ms");
    const auto [end, endBase] = report("to exit", &Run::toExitMs, "ms");
    const auto [cpu, cpuBase] = report("cpu", &Run::cpuMs, "ms");
    const auto [peak, peakBase] = report("peak", &Run::peakMiB, "MiB");

    Summary::Ratio("start to idle window, " + display, idle, idleBase, "ms", StartTarget);
    Summary::Ratio("start to process end, " + display, end, endBase, "ms", StartTarget);
    // The processor time waits for no other process: on a busy machine the steadier figure.
    Summary::Line("processor time, start to end, " + display, cpu, cpuBase, "ms",
                  Summary::RatioText(cpu, cpuBase));
    Summary::Difference("peak memory, " + display, peak, peakBase, "MiB", MemoryTargetMiB);
    return 0;
}
