// Loading each of the five step scripts of the Files folder with LoadStepScript, against
// reading the same bytes with QFile::readAll: the difference is the parsing and the
// state's update.
//
//   bench_LoadStepScript [Files folder] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <cstdio>

#include "bench/Summary.h"
#include "bench/TimesReporter.h"
#include "platform/MessageBoxes.h"
#include "sequence/LoadStepScript.h"

namespace {

// A message means the script was not loaded; counted, so that no box can block the run.
class CountingMessages : public platform::MessageBoxes {
  public:
    void Show(const QString&) override { ++shown; }
    int shown = 0;
};

// The state that names the script: the Way of the Cross, or the Rosary on a day whose
// mystery set is `mysterySet`.
PrayerState StateFor(const QString& filesPath, int mysterySet) {
    PrayerState state;
    state.FilesPath = filesPath;
    state.DayIndex = 1;
    if (mysterySet > 0) {
        state.Mode = Modes::Rosary;
        state.DayMysterySet.fill(qint16(mysterySet));
    }
    return state;
}

void LoadScript(benchmark::State& run, const QString& filesPath, int mysterySet) {
    PrayerState state = StateFor(filesPath, mysterySet);
    CountingMessages messages;
    for (auto _ : run) {
        LoadStepScript(state, state.FilesPath, StepScriptName(state, state), messages);
        benchmark::DoNotOptimize(state.Steps.constData());
    }
    if (messages.shown > 0 || !state.ScriptLoaded())
        run.SkipWithError(qPrintable(state.ScriptName + QStringLiteral(" was not loaded")));
    run.counters["steps"] = state.StepCount;
}

void ReadAll(benchmark::State& run, const QString& path) {
    qint64 size = 0;
    for (auto _ : run) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            run.SkipWithError(qPrintable(path + QStringLiteral(" cannot be opened")));
            break;
        }
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
        size = bytes.size();
    }
    run.counters["bytes"] = double(size);
}

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        benchmark::ReportUnrecognizedArguments(argc, argv);
        return 1;
    }
    const QString filesPath =
        (argc == 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORVALEN_FILES_FOLDER)) +
        QLatin1Char('/');

    QStringList names;
    for (int mysterySet = 0; mysterySet <= 4; ++mysterySet) {
        const PrayerState state = StateFor(filesPath, mysterySet);
        const QString name = StepScriptName(state, state);
        names.append(name);
        const std::string suffix = "/" + name.toStdString();
        benchmark::RegisterBenchmark(("LoadStepScript" + suffix).c_str(), LoadScript, filesPath,
                                     mysterySet);
        benchmark::RegisterBenchmark(("ReadAll" + suffix).c_str(), ReadAll, filesPath + name);
    }
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const QString& name : names) {
        const std::string suffix = "/" + name.toStdString();
        const TimesReporter::Times load = reporter.Of("LoadStepScript" + suffix);
        const TimesReporter::Times read = reporter.Of("ReadAll" + suffix);
        if (load.realMs <= 0 || read.realMs <= 0) {
            std::fprintf(stderr, "%s: a benchmark did not run\n", qPrintable(name));
            return 1;
        }
        // On a busy machine the real time includes waiting for a core; the processor
        // time's ratio is given beside it.
        Summary::Line("LoadStepScript " + name.toStdString() + " vs QFile::readAll",
                      load.realMs * 1e3, read.realMs * 1e3, "us",
                      Summary::RatioText(load.realMs, read.realMs) + " (cpu " +
                          Summary::RatioText(load.cpuMs, read.cpuMs) + ")");
    }
    return 0;
}
