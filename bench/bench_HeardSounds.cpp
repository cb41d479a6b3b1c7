// What a person hears of a prayer: the installed program (the build's, in an application
// folder with the build's Files and Help) prays a short script of seven sounds, PCM and
// MPEG Layer-3 tones of 0.4 to 2 s, on an X server of its own, started with a click on
// Start through xdotool. It plays to a PulseAudio server of the benchmark's own (one per
// run), whose null sink's monitor is recorded with parec at a small (10 ms) and at a deep
// (2000 ms) latency: a deep recording latency lets the sink buffer deeply, as a sound card's
// server does.
//
//   bench_HeardSounds [runs at each latency, 2 unless given] [program, the build's unless given]
//
// For each run: the time from the click on Start to the first sound heard, each sound's
// heard length against its file's, and each silence between two sounds. The step chain
// polls a sound's end every 500 ms, so a silence may come near that; targets: every sound
// heard to within 30 ms of its file, and no silence of 600 ms or more.
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/Summary.h"
#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"
#include "tests/fixtures/MonitorRecording.h"
#include "tests/fixtures/WavFixtures.h"
#include "tools/RiffWave.h"

namespace {

const QString BuiltFiles = QStringLiteral(ORVALEN_BUILD_DIR "/Files");
const QString BuiltHelp = QStringLiteral(ORVALEN_BUILD_DIR "/Help");
const QRegularExpression MainTitle(QStringLiteral("^(El )?Santo (Dorozav|Zidedivev)"));
// The Start button's centre in the main window: its frame at 6600, 360 twips, the button
// 240 twips down it, 450 twips square.
const QPoint StartButton((6600 + 120 + 225) / 15, (360 + 240 + 225) / 15);

constexpr double LengthToleranceMs = 30;
constexpr double LongestSilenceMs = 600;
constexpr int SilenceBeforeMs = 1000;
constexpr int SilenceAfterMs = 3000;  // more than the deepest latency
// Taken for the end of the prayer: no sound for this long, counted on the recording's time
// (which the deepest latency delays).
constexpr int QuietEndMs = 8000;

// The opening of Monday's Rosary: a picture, texts and seven sounds (2041 and 2011 MPEG
// Layer-3 in the build's Files), each with its length here.
const char* const Script = "0010101020101041204110112011101220121013201320162014";
struct ScriptSound {
    const char* code;
    int milliseconds;
};
const ScriptSound Sounds[] = {{"2010", 1000}, {"2041", 1500}, {"2011", 800}, {"2012", 2000},
                              {"2013", 600},  {"2016", 1200}, {"2014", 400}};

struct Played {
    QString code;
    double heardMs;  // of its file, by the same measure as the recording's
    double frequencyHz;
};
// Each sound's tone is 55 Hz above the one before; a heard stretch is taken for the sound
// whose pitch it has. A hole inside a stretch lowers the pitch it is measured at.
constexpr double PitchToleranceHz = 27;

struct Run {
    int latencyMs = 0;
    double firstArrivalMs = -1;    // from the click on Start to the first sound's arrival
    QList<double> lengthErrorsMs;  // heard less the file's, sound by sound
    QList<double> silencesMs;
    int missing = 0;        // sounds of the script not heard at all
    QList<double> holesMs;  // the longest hole of each sound heard in pieces
};

double Median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Worst(const QList<double>& values) {
    double worst = 0;
    for (const double value : values)
        worst = std::max(worst, std::abs(value));
    return worst;
}

// The application folder: the program, the build's Files and Help, every sound a tone in
// its own format and every script the short one. The sounds in the order the script plays
// them, with the length each sounds for.
bool MakeApplication(e2e::Desktop& desktop, const QString& program, QList<Played>* played) {
    if (!desktop.MakeApplicationFolder(program) || !desktop.CopyFolder(BuiltFiles, "Files") ||
        !desktop.CopyFolder(BuiltHelp, "Help")) {
        std::fprintf(stderr, "%s\n", qPrintable(desktop.Error()));
        return false;
    }
    const QDir files(desktop.ApplicationFolder() + "/Files");
    for (const QString& script : files.entryList({"*.gui"}))
        if (!fixtures::WriteBytes(files.filePath(script), Script))
            return false;
    QHash<QString, fixtures::HeardSegment> heard;
    int frequency = 440;
    for (const ScriptSound& sound : Sounds) {
        const QString path = files.filePath(QString::fromLatin1(sound.code) + ".wav");
        const std::optional<RiffWave::Info> original = RiffWave::Inspect(fixtures::ReadBytes(path));
        const QByteArray samples = fixtures::ToneSamples(sound.milliseconds, frequency += 55);
        QByteArray file = RiffWave::PcmFile(samples, fixtures::ToneSampleRate);
        QString error;
        if (original && original->formatTag == RiffWave::FormatMpegLayer3) {
            const std::optional<QByteArray> mp3 = RiffWave::Mp3File(
                samples, fixtures::ToneSampleRate, 32000, &error, RiffWave::OddData::ZeroByte);
            if (!mp3) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return false;
            }
            file = *mp3;
        }
        if (!fixtures::WriteBytes(path, file))
            return false;
        const std::optional<fixtures::HeardSegment> length = fixtures::HeardInFile(path, &error);
        if (!length) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        heard.insert(QString::fromLatin1(sound.code), *length);
        std::printf(
            "%s.wav: %s, %d ms, %.1f ms of sound at %.1f Hz\n", sound.code,
            original && original->formatTag == RiffWave::FormatMpegLayer3 ? "MPEG Layer-3" : "PCM",
            sound.milliseconds, length->lengthMs, length->frequencyHz);
    }
    for (int at = 0; at + 4 <= int(std::strlen(Script)); at += 4) {
        const QString code = QString::fromLatin1(Script + at, 4);
        if (code.startsWith('2'))
            played->append({code, heard.value(code).lengthMs, heard.value(code).frequencyHz});
    }
    return true;
}

// One prayer of the script on a new sound server recorded at the latency; false when it
// could not be measured at all.
bool Pray(const e2e::Desktop& desktop, const QList<Played>& played, int latencyMs, Run* run) {
    run->latencyMs = latencyMs;
    fixtures::PrivateSoundServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.Error()));
        return false;
    }
    fixtures::MonitorRecording recording;
    if (!recording.Start(server, latencyMs)) {
        std::fprintf(stderr, "%s\n", qPrintable(recording.Error()));
        return false;
    }
    QProcessEnvironment environment = desktop.ProgramEnvironment();
    environment.insert("PULSE_SERVER", server.Address());
    std::unique_ptr<e2e::Program> program = e2e::StartProgram(desktop, environment);
    const QString window = program->waitForStarted(10000)
                               ? desktop.WaitForWindow(MainTitle, e2e::StartTimeoutMs)
                               : QString();
    if (window.isEmpty() || desktop.WaitUntilStill(window, 1000, e2e::StartTimeoutMs).isNull()) {
        std::fprintf(stderr, "no settled main window; output: %s\n", qPrintable(program->Output()));
        return false;
    }
    QTest::qWait(SilenceBeforeMs);
    desktop.Click(window, StartButton);
    const double clickMs = double(recording.StartedAt().elapsed());

    // Until the script's last sound has been heard, or nothing more has been for long (a
    // sound may never sound), or long past the script's length.
    double scriptMs = 0;
    for (const Played& sound : played)
        scriptMs += sound.heardMs + 1000;
    const auto heardSinceClick = [&] {
        QList<fixtures::HeardSegment> heard = recording.Heard();
        // By when they reached parec: the recording's own time runs behind the clock.
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [&](const fixtures::HeardSegment& segment) {
                                       const double arrived =
                                           recording.ArrivedAtMs(segment.startMs);
                                       return arrived >= 0 && arrived < clickMs;
                                   }),
                    heard.end());
        return heard;
    };
    e2e::WaitFor(
        [&] {
            const QList<fixtures::HeardSegment> heard = heardSinceClick();
            return !heard.isEmpty() &&
                   (std::abs(heard.last().frequencyHz - played.last().frequencyHz) <=
                        PitchToleranceHz ||
                    recording.StartedAt().elapsed() - heard.last().EndMs() > QuietEndMs);
        },
        int(scriptMs) + 30000, 500);
    QTest::qWait(SilenceAfterMs);
    recording.Stop();
    program.reset();

    const QList<fixtures::HeardSegment> heard = heardSinceClick();
    std::printf(
        "-- recorded at %d ms: %.0f ms of sound data in %lld ms, Start clicked at %.0f ms\n",
        latencyMs, recording.RecordedMs(), recording.ElapsedMs(), clickMs);
    for (const fixtures::HeardSegment& before : recording.Heard())
        if (recording.ArrivedAtMs(before.startMs) < clickMs)
            std::printf("   heard %7.1f ms at %8.1f ms, %6.1f Hz, before the click\n",
                        before.lengthMs, before.startMs, before.frequencyHz);
    // Each stretch belongs to the sound of the script, this one or a later one, nearest in
    // pitch; a sound may come in pieces, with holes between them, and one passed over was not
    // heard. The silence before a sound runs from the end of the last piece of the one before.
    struct Pieces {
        qsizetype sound;
        double startMs, endMs, soundingMs, longestHoleMs;
        int count;
    };
    QList<Pieces> sounds;
    qsizetype current = 0;
    for (const fixtures::HeardSegment& segment : heard) {
        qsizetype nearest = -1;
        for (qsizetype k = current; k < played.size(); ++k)
            if (std::abs(played[k].frequencyHz - segment.frequencyHz) <= PitchToleranceHz &&
                (nearest < 0 || std::abs(played[k].frequencyHz - segment.frequencyHz) <
                                    std::abs(played[nearest].frequencyHz - segment.frequencyHz)))
                nearest = k;
        std::printf(
            "   heard %7.1f ms at %8.1f ms, %6.1f Hz: %s\n", segment.lengthMs, segment.startMs,
            segment.frequencyHz,
            nearest < 0 ? "of no sound of the script" : qPrintable(played[nearest].code + ".wav"));
        if (nearest < 0)
            continue;
        current = nearest;
        if (!sounds.isEmpty() && sounds.last().sound == nearest) {
            Pieces& last = sounds.last();
            last.longestHoleMs = std::max(last.longestHoleMs, segment.startMs - last.endMs);
            last.endMs = segment.EndMs();
            last.soundingMs += segment.lengthMs;
            ++last.count;
        } else {
            sounds.append({nearest, segment.startMs, segment.EndMs(), segment.lengthMs, 0, 1});
        }
    }
    run->missing = int(played.size() - sounds.size());
    for (qsizetype k = 0; k < sounds.size(); ++k) {
        const Pieces& sound = sounds[k];
        const double lengthMs = sound.endMs - sound.startMs;
        const double error = lengthMs - played[sound.sound].heardMs;
        run->lengthErrorsMs.append(error);
        std::printf("   %s.wav from %8.1f ms for %7.1f ms of %7.1f (%+7.1f ms)",
                    qPrintable(played[sound.sound].code), sound.startMs, lengthMs,
                    played[sound.sound].heardMs, error);
        if (sound.count > 1)
            run->holesMs.append(sound.longestHoleMs);
        if (sound.count > 1)
            std::printf(" in %d pieces, %.1f ms sounding, longest hole %.1f ms", sound.count,
                        sound.soundingMs, sound.longestHoleMs);
        if (k > 0) {
            const double silence = sound.startMs - sounds[k - 1].endMs;
            run->silencesMs.append(silence);
            std::printf(", after %.1f ms of silence", silence);
        }
        std::printf("\n");
    }
    if (!heard.isEmpty()) {
        run->firstArrivalMs = recording.ArrivedAtMs(heard[0].startMs) - clickMs;
    }
    std::printf("   first sound arrived %.1f ms after the click; %d of %lld sounds not heard\n",
                run->firstArrivalMs, run->missing, qint64(played.size()));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 2;
    // Another build's program, to compare two builds on the same content and tools.
    const QString program =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(ORVALEN_PROGRAM);
    std::printf("program %s\n", qPrintable(program));
    for (const char* tool : {"Xvfb", "xdotool", "pulseaudio", "parec", "pactl", "lame"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is missing\n", tool);
            return 1;
        }
    e2e::Desktop desktop(QStringLiteral("bench_HeardSounds"));
    if (!desktop.StartDisplay(QSize(1024, 768), false)) {
        std::fprintf(stderr, "%s\n", qPrintable(desktop.Error()));
        return 1;
    }
    QList<Played> played;
    if (!MakeApplication(desktop, program, &played))
        return 1;

    bool measured = true;
    for (const int latencyMs : {10, 2000}) {
        QList<double> firstArrivals, errors, silences, holes;
        int missing = 0;
        for (int k = 0; k < runs; ++k) {
            Run run;
            if (!Pray(desktop, played, latencyMs, &run)) {
                measured = false;
                continue;
            }
            if (run.firstArrivalMs >= 0)
                firstArrivals.append(run.firstArrivalMs);
            errors += run.lengthErrorsMs;
            silences += run.silencesMs;
            missing += run.missing;
            holes += run.holesMs;
        }
        const std::string at = Summary::Format(", %.0f ms buffers", latencyMs);
        const std::string where = Summary::Format("%.0f runs", runs);
        // At the small latency the arrival is when the sound was rendered; at the deep one it
        // comes in blocks of up to the latency. (The recording's own time is no measure: the
        // monitor drops what it has not delivered when the sink rewinds for a new stream.)
        Summary::Line("Start to the first sound's arrival" + at + ", median", Median(firstArrivals),
                      0, "ms", where + Summary::Format(", worst %.0f ms", Worst(firstArrivals)));
        Summary::Line("Heard length less the file's" + at + ", worst", Worst(errors), 0, "ms",
                      Summary::Format("median %+.1f ms", Median(errors)) +
                          Summary::Format(", %.0f sounds missing", missing),
                      Summary::Format("<= %.0f ms, none missing", LengthToleranceMs),
                      Worst(errors) <= LengthToleranceMs && missing == 0 && !errors.isEmpty());
        Summary::Line("Sounds heard with holes of 20 ms or more" + at, double(holes.size()), 0, "",
                      Summary::Format("longest %.0f ms", Worst(holes)), "none", holes.isEmpty());
        Summary::Line("Silence between sounds" + at + ", worst", Worst(silences), 500, "ms",
                      Summary::Format("median %.0f ms", Median(silences)),
                      Summary::Format("< %.0f ms", LongestSilenceMs),
                      Worst(silences) < LongestSilenceMs && !silences.isEmpty());
    }
    return measured ? 0 : 1;
}
