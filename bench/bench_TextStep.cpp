// The text step writing the longest text, in nine colour runs, into the real rich-text box
// of the main window, with the real event processing after every character. The baseline
// is the same number of bare QCoreApplication::processEvents() calls with the same window
// shown, so the step's own cost is the difference between the two. Target: the step's own
// cost under 100 ms for a text of 32767 characters, on top of its event processing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/OffscreenBenchmark.h"
#include "bench/Summary.h"
#include "bench/TimesReporter.h"
#include "controls/RichTextBox.h"
#include "media/TextStep.h"
#include "platform/Ansi.h"
#include "platform/SystemServices.h"
#include "ui/frmTembal.h"

namespace {

constexpr double OwnCostTargetMs = 100;

// The real event processing, counted.
class CountingEvents : public platform::QtEvents {
  public:
    void Process() override {
        ++calls;
        QtEvents::Process();
    }
    long calls = 0;
};

// A message means the text was not shown; counted, so that the run cannot block on a box.
class CountingMessages : public platform::MessageBoxes {
  public:
    void Show(const QString&) override { ++shown; }
    int shown = 0;
};

const QList<QByteArray> Colours = {"0000FF", "00FF00", "FF0000", "00FFFF", "FFFF00",
                                   "FF00FF", "000080", "008000", "800000"};

// A text of exactly `length` bytes: nine runs, one per colour, of lines of prayer text
// each ending in a CR, as the texts of the Files folder break their lines.
QByteArray LongText(int length) {
    const QByteArray line =
        "Dios te salve, Mar\xed"
        "a, llena eres de gracia; el Se\xf1or es contigo.\r";
    const int runLength = length / 9;
    QByteArray text;
    for (int k = 1; k <= 9; ++k) {
        QByteArray run = "\x9d" + QByteArray::number(k);
        const int end = k < 9 ? runLength * k : length;
        while (text.size() + run.size() < end)
            run += line;
        text += run.left(end - text.size());
    }
    return text;
}

struct Setup {
    QTemporaryDir files;
    platform::SystemServices real;
    CountingEvents events;
    CountingMessages messages;
    platform::Services services{real.Get().sound,
                                messages,
                                events,
                                real.Get().pictures,
                                real.Get().clock,
                                real.Get().process,
                                real.Get().display,
                                real.Get().instance,
                                real.Get().shell,
                                real.Get().folders,
                                real.Get().screenSaver,
                                real.Get().settings};
    frmTembal window{services};
    TextStep step{window.State().FilesPath, window.State(), window.State(),
                  TextStep::Controls{window.Controls().txtTexto, window.Controls().cmdPausa},
                  TextStep::Services{messages, events}};
    QByteArray text = LongText(TextStep::LongestText);

    Setup() {
        window.State().FilesPath = files.path() + QLatin1Char('/');
        window.State().TextColors = Colours;
        QFile file(window.State().FilesPath + QStringLiteral("1001.t"));
        if (file.open(QIODevice::WriteOnly))
            file.write('"' + text + '"');
        window.show();
        QCoreApplication::processEvents();
        // One text first: it counts the calls that the baseline makes.
        step.ShowTextStep("1001");
        callsPerText = events.calls;
    }

    // Whether the box shows the whole text: markers gone, each CR one line break.
    bool ShownWhole() {
        QByteArray shown = text;
        for (int k = 1; k <= 9; ++k)
            shown.replace("\x9d" + QByteArray::number(k), "");
        shown.replace('\r', '\n');
        return messages.shown == 0 && window.Controls().txtTexto->Text() == Ansi::Decode(shown);
    }

    long callsPerText = 0;
};

Setup* setup = nullptr;

void BM_TextStep(benchmark::State& state) {
    for (auto _ : state) {
        setup->step.ShowTextStep("1001");
    }
    if (!setup->ShownWhole())
        state.SkipWithError("the text was not shown whole");
    state.counters["processEvents"] = double(setup->callsPerText);
    state.counters["characters"] = double(setup->text.size());
}

void BM_BareProcessEvents(benchmark::State& state) {
    const long calls = setup->callsPerText;
    for (auto _ : state) {
        for (long k = 0; k < calls; ++k)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    state.counters["processEvents"] = double(calls);
}

}  // namespace

BENCHMARK(BM_TextStep)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BareProcessEvents)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = StartOffscreenBenchmark(argc, argv);
    if (!app)
        return 1;
    auto owned = std::make_unique<Setup>();
    setup = owned.get();
    if (!setup->ShownWhole()) {
        std::fprintf(stderr, "the text step did not show the benchmark's text whole\n");
        return 1;
    }
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const TimesReporter::Times step = reporter.Of("BM_TextStep");
    const TimesReporter::Times bare = reporter.Of("BM_BareProcessEvents");
    // On a busy machine the real time includes waiting for a core; the processor time's
    // difference is given beside it.
    if (step.realMs > 0 && bare.realMs > 0)
        Summary::Difference("text step of " + std::to_string(TextStep::LongestText) +
                                " characters, " + QGuiApplication::platformName().toStdString(),
                            step.realMs, bare.realMs, "ms", OwnCostTargetMs,
                            Summary::Format(" (cpu %+.3g ms)", step.cpuMs - bare.cpuMs));
    return 0;
}
