// A step back or on in a paused prayer, at the far end of a script of 600 steps: the
// sequencer walks the script from its first step for the marker, goes through every text
// before the step for its colours, loads the last picture and writes the last text, with
// the real pictures, files and rich-text box. The baseline is the same step at the start
// of the script, where there is nearly nothing to walk. Each step is followed by the
// window's events, so that the box is laid out and painted as the person would see it.
// Target: a step at the end of the script under 50 ms, well within what a key press may
// take before the answer is seen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench/OffscreenBenchmark.h"
#include "bench/Summary.h"
#include "bench/TimesReporter.h"
#include "controls/RichTextBox.h"
#include "platform/SystemServices.h"
#include "prayers/Tables.h"
#include "sequence/ControlButtons.h"
#include "sequence/Sequencer.h"
#include "ui/frmTembal.h"

namespace {

constexpr double EndStepTargetMs = 50;
constexpr int Blocks = 24;  // of 25 steps each

// A message means a step was not shown; counted, so that the run cannot block on a box.
class CountingMessages : public platform::MessageBoxes {
  public:
    void Show(const QString&) override { ++shown; }
    int shown = 0;
};

// A text of some 600 characters in three colours, as the prayers' texts are.
QByteArray PrayerText() {
    const QByteArray line =
        "Dios te salve, Mar\xed"
        "a, llena eres de gracia; el Se\xf1or es contigo.\r";
    QByteArray text = "\"";
    for (int colour = 1; colour <= 3; ++colour)
        text += "\x9d" + QByteArray::number(colour) + line.repeated(4);
    return text + '"';
}

// A picture as large as the picture frame's, in the format the content is made in.
QByteArray Picture(int k) {
    QImage image(271, 353, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + k) & 0xFF, (y * 3) & 0xFF, (x + y + k * 9) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

struct Setup {
    QTemporaryDir files;
    platform::SystemServices real;
    CountingMessages messages;
    platform::Services services{
        real.Get().sound, messages,           real.Get().events,      real.Get().pictures,
        real.Get().clock, real.Get().process, real.Get().display,     real.Get().instance,
        real.Get().shell, real.Get().folders, real.Get().screenSaver, real.Get().settings};
    frmTembal window{services};
    PrayerState& state = window.State();
    Sequencer& sequence = window.Sequence();

    Setup() {
        state.FilesPath = files.path() + QLatin1Char('/');
        FillWeekdayTable(state);
        FillMarkerTables(state);
        state.Mode = Modes::Rosary;
        state.DayIndex = 5;
        state.TextColors = {"0000FF", "00FF00", "FF0000"};
        // Each block: a picture, ten beads with their texts, a Gloria, a large bead.
        QList<StepCode> steps;
        for (int block = 0; block < Blocks; ++block) {
            const StepCode picture = "0" + QByteArray::number(100 + block);
            Write(picture + ".i", Picture(block));
            steps << picture;
            for (int bead = 0; bead < 10; ++bead)
                steps.append({"1016", "2023"});
            steps.append({"1017", "2017", "1012", "2021"});
        }
        for (const char* text : {"1016", "1017", "1012"})
            Write(QByteArray(text) + ".t", PrayerText());
        Write("TexImage.dat", QByteArray(64 * 999, ' '));
        state.Steps = steps;
        state.StepCount = static_cast<qint16>(steps.size());
        state.FirstStep = 1;
        state.StepIndex = 1;
        window.Buttons().SetButtons(ControlButtons::ButtonSet::Idle);
        window.show();
        QCoreApplication::processEvents();
        sequence.cmdComenzar_Click();  // plays the first bead: its sound file is missing
        sequence.cmdPausa_Click();
        messages.shown = 0;
    }

    void Write(const QByteArray& name, const QByteArray& bytes) {
        QFile file(state.FilesPath + QString::fromLatin1(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // The first two sound steps, and the last one, a large bead, after a Gloria's.
    static constexpr qint16 FirstSound = 3;
    static constexpr qint16 SecondSound = 5;
    qint16 LastSound() const { return state.StepCount; }

    // Steps from one sound step to its neighbour and back, every iteration.
    void StepBetween(qint16 from, qint16 to, benchmark::State& run) {
        state.StepIndex = from;
        for (auto _ : run) {
            sequence.StepToSound(to > from ? 1 : -1);
            QCoreApplication::processEvents();
            sequence.StepToSound(to > from ? -1 : 1);
            QCoreApplication::processEvents();
        }
        run.SetItemsProcessed(run.iterations() * 2);
    }
};

Setup* setup = nullptr;

void BM_StepAtTheEnd(benchmark::State& run) {
    setup->StepBetween(setup->LastSound(), setup->LastSound() - 2, run);
    if (setup->messages.shown != 0 || setup->state.StepIndex != setup->LastSound())
        run.SkipWithError("the steps were not shown");
    run.counters["steps"] = double(setup->state.StepCount);
}

void BM_StepAtTheStart(benchmark::State& run) {
    setup->StepBetween(Setup::FirstSound, Setup::SecondSound, run);
    if (setup->messages.shown != 0 || setup->state.StepIndex != Setup::FirstSound)
        run.SkipWithError("the steps were not shown");
}

}  // namespace

BENCHMARK(BM_StepAtTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_StepAtTheStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = StartOffscreenBenchmark(argc, argv);
    if (!app)
        return 1;
    auto owned = std::make_unique<Setup>();
    setup = owned.get();
    if (!setup->state.Paused) {
        std::fprintf(stderr, "the benchmark's prayer did not pause\n");
        return 1;
    }
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Each iteration is two steps.
    const double end = reporter.Of("BM_StepAtTheEnd").realMs / 2;
    const double start = reporter.Of("BM_StepAtTheStart").realMs / 2;
    if (end > 0 && start > 0)
        Summary::Line("a step back or on at the end of " + std::to_string(setup->state.StepCount) +
                          " steps, " + QGuiApplication::platformName().toStdString(),
                      end, start, "ms", Summary::RatioText(end, start) + " the start's",
                      Summary::Format("<= %.3g ms", EndStepTargetMs), end <= EndStepTargetMs);
    return 0;
}
