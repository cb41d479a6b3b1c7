// The prayers said in turn are heard in two voices: the generated sound of an Our Father,
// a Hail Mary, a Glory Be or the versicle holds two runs of speech with a pause between
// them, the leader's and the people's, told apart by the voice's pitch; a prayer the leader
// says alone holds one voice. The pitch is measured from the sound as a person hears it.
// At every pace of the speech the voices keep their pitch and the speech its rhythm: only
// its length changes.
#include <QDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/PacedDecoder.h"
#include "tools/RiffWave.h"

namespace {

const QString FilesFolder = QStringLiteral(ORVALEN_BUILD_DIR "/Files");

constexpr int FramesPerSecond = 50;       // 20 ms frames
constexpr double LeastPause = 0.25;       // a quieter stretch this long ends a run of speech
constexpr double LeastTurnPause = 0.4;    // the breath before the other voice answers
constexpr double TwoVoicesRatio = 1.2;    // pitches this far apart are two voices
constexpr double LeastCorrelation = 0.6;  // a frame this periodic is voiced

// A run of speech: its first and last frame, and the pitch of each of its voiced frames.
struct Run {
    int first = 0;
    int last = 0;
    QList<double> pitches;
};

// The pitch of the 40 ms from frame start, 0 where it is not voiced: the lag between 2.5
// and 16 ms at which the sound best resembles itself. The search reads the samples through
// a plain pointer and slides the lagged window's energy from lag to lag: the sanitizer build
// checks every access of a QList, and this search reads millions of samples.
double FramePitch(const QList<qint16>& samples, qsizetype start, int rate) {
    const int window = 2 * rate / FramesPerSecond;
    const int shortest = rate / 400, longest = rate / 60;
    if (start + window + longest >= samples.size())
        return 0.0;
    const qint16* const at = samples.constData() + start;
    const auto square = [](qint16 sample) { return double(sample) * sample; };
    double energy = 0, lagged = 0;
    for (int i = 0; i < window; ++i) {
        energy += square(at[i]);
        lagged += square(at[i + shortest]);
    }
    double best = 0;
    int bestLag = 0;
    for (int lag = shortest; lag <= longest; ++lag) {
        double product = 0;
        for (int i = 0; i < window; ++i)
            product += double(at[i]) * at[i + lag];
        const double correlation = product / std::sqrt(energy * lagged + 1.0);
        if (correlation > best) {
            best = correlation;
            bestLag = lag;
        }
        lagged += square(at[window + lag]) - square(at[lag]);
    }
    return best > LeastCorrelation ? double(rate) / bestLag : 0.0;
}

// The runs of speech of a sound: frames louder than a twentieth of the loudest frame,
// parted by quiet of at least LeastPause.
QList<Run> SpeechRuns(const QList<qint16>& samples, int rate) {
    const int frame = rate / FramesPerSecond;
    QList<double> loudness;
    for (qsizetype at = 0; at + frame <= samples.size(); at += frame) {
        double sum = 0;
        for (int i = 0; i < frame; ++i)
            sum += double(samples.at(at + i)) * samples.at(at + i);
        loudness.append(std::sqrt(sum / frame));
    }
    const double threshold = *std::max_element(loudness.begin(), loudness.end()) / 20;
    const int pauseFrames = int(LeastPause * FramesPerSecond);
    QList<Run> runs;
    int lastLoud = -pauseFrames - 1;
    for (int f = 0; f < loudness.size(); ++f) {
        if (loudness.at(f) < threshold)
            continue;
        if (f - lastLoud > pauseFrames)
            runs.append({f, f, {}});
        runs.last().last = f;
        lastLoud = f;
        const double pitch = FramePitch(samples, qsizetype(f) * frame, rate);
        if (pitch > 0)
            runs.last().pitches.append(pitch);
    }
    return runs;
}

// Where the sound turns from one voice to the other: of the pauses between runs, the one
// that parts the voiced frames into two groups of the least spread of log pitch about their
// means, as Otsu parts the grey levels of a picture; with the mean pitch of each side.
struct Turn {
    double pause = 0.0;
    double before = 0.0;
    double after = 0.0;
    double Ratio() const { return std::max(before, after) / std::min(before, after); }
};

Turn FindTurn(const QList<Run>& runs) {
    Turn best{0.0, 1.0, 1.0};
    double leastSpread = std::numeric_limits<double>::max();
    for (qsizetype split = 1; split < runs.size(); ++split) {
        QList<double> sides[2];
        for (qsizetype i = 0; i < runs.size(); ++i)
            for (const double pitch : runs.at(i).pitches)
                sides[i < split ? 0 : 1].append(std::log(pitch));
        if (sides[0].isEmpty() || sides[1].isEmpty())
            continue;
        double means[2], spread = 0;
        for (int side = 0; side < 2; ++side) {
            means[side] =
                std::accumulate(sides[side].begin(), sides[side].end(), 0.0) / sides[side].size();
            for (const double value : sides[side])
                spread += (value - means[side]) * (value - means[side]);
        }
        if (spread < leastSpread) {
            leastSpread = spread;
            best = {double(runs.at(split).first - runs.at(split - 1).last - 1) / FramesPerSecond,
                    std::exp(means[0]), std::exp(means[1])};
        }
    }
    return best;
}

QList<qint16> Samples(const QString& name, int* rate) {
    QFile file(QDir(FilesFolder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const std::optional<RiffWave::Info> info = RiffWave::Inspect(bytes);
    if (!info || info->formatTag != RiffWave::FormatPcm || info->bitsPerSample != 16)
        return {};
    *rate = info->sampleRate;
    const QByteArray data = bytes.mid(bytes.indexOf("data", 12) + 8, info->dataBytes);
    QList<qint16> samples(data.size() / 2);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = qint16(quint8(data.at(2 * i)) | (quint8(data.at(2 * i + 1)) << 8));
    return samples;
}

// The first channel of the file as the sound devices decode it at the pace, at a quarter of
// their 44.1 kHz, each kept sample the mean of four: the voices' pitch lies below 400 Hz,
// and the pitch search costs a sixteenth as much (the sanitizer build measures it too).
constexpr int PacedRate = 11025;
QList<qint16> DecodedAt(const QString& name, double pace) {
    auto sound = std::make_shared<platform::DecodedSound>();
    platform::PacedDecoder decoder(QDir(FilesFolder).filePath(name), sound, pace, 0);
    if (!QTest::qWaitFor([&] { return sound->complete || sound->failed; }, 60000) || sound->failed)
        return {};
    constexpr int FramesPerSample = 44100 / PacedRate;
    constexpr int BytesPerFrame = 4;  // two 16-bit channels
    QList<qint16> samples(sound->samples.size() / (BytesPerFrame * FramesPerSample));
    const auto* frames = reinterpret_cast<const uchar*>(sound->samples.constData());
    for (qsizetype i = 0; i < samples.size(); ++i) {
        int sum = 0;
        for (int k = 0; k < FramesPerSample; ++k) {
            const uchar* first = frames + (i * FramesPerSample + k) * BytesPerFrame;
            sum += qint16(first[0] | (first[1] << 8));
        }
        samples[i] = qint16(sum / FramesPerSample);
    }
    return samples;
}

double SpeechSeconds(const QList<Run>& runs) {
    return double(runs.constLast().last + 1 - runs.constFirst().first) / FramesPerSecond;
}

}  // namespace

class tst_ContentVoices : public QObject {
    Q_OBJECT
  private slots:
    void VoicesAreHeard_data();
    void VoicesAreHeard();
    void VoicesKeepTheirPitchAtEveryPace_data();
    void VoicesKeepTheirPitchAtEveryPace();
};

void tst_ContentVoices::VoicesAreHeard_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("voices");
    QTest::newRow("Padre nuestro") << "2012.wav" << 2;
    QTest::newRow("Avemaría") << "2016.wav" << 2;
    QTest::newRow("Gloria") << "2017.wav" << 2;
    QTest::newRow("Avemaría de la decena") << "2023.wav" << 2;
    QTest::newRow("Te adoramos, oh Cristo") << "2101.wav" << 2;
    QTest::newRow("Oh Jesús mío, dicho por quien dirige") << "2018.wav" << 1;
}

void tst_ContentVoices::VoicesAreHeard() {
    QFETCH(QString, name);
    QFETCH(int, voices);
    int rate = 0;
    const QList<qint16> samples = Samples(name, &rate);
    QVERIFY2(!samples.isEmpty(), qPrintable(name + ": no 16-bit PCM sound"));
    const QList<Run> runs = SpeechRuns(samples, rate);
    const Turn turn = FindTurn(runs);
    qInfo(
        "%s: %lld runs of speech; the turn %.0f Hz -> %.0f Hz (%.2f) after %.2f s "
        "of pause",
        qPrintable(name), qlonglong(runs.size()), turn.before, turn.after, turn.Ratio(),
        turn.pause);
    if (voices == 1) {
        QVERIFY2(turn.Ratio() < TwoVoicesRatio, "a prayer of one voice sounds like two");
        return;
    }
    QVERIFY2(turn.Ratio() >= TwoVoicesRatio, "the two halves are not told apart by pitch");
    QVERIFY2(turn.pause >= LeastTurnPause, "the people answer without a pause");
}

void tst_ContentVoices::VoicesKeepTheirPitchAtEveryPace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("pace");
    for (const double pace : {0.75, 0.85, 1.15, 1.3}) {
        QTest::addRow("Avemaría de la decena at %.2f", pace) << "2023.wav" << pace;
        QTest::addRow("Te adoramos, oh Cristo at %.2f", pace) << "2101.wav" << pace;
    }
}

void tst_ContentVoices::VoicesKeepTheirPitchAtEveryPace() {
    QFETCH(QString, name);
    QFETCH(double, pace);
    // The sound at pace 1 is measured once for all its rows.
    static QHash<QString, QList<Run>> recordedRunsOf;
    if (!recordedRunsOf.contains(name)) {
        const QList<qint16> recorded = DecodedAt(name, 1.0);
        QVERIFY2(!recorded.isEmpty(), qPrintable(name + ": does not decode"));
        recordedRunsOf.insert(name, SpeechRuns(recorded, PacedRate));
    }
    const QList<Run> recordedRuns = recordedRunsOf.value(name);
    const QList<qint16> paced = DecodedAt(name, pace);
    QVERIFY2(!paced.isEmpty(), qPrintable(name + ": does not decode at the pace"));
    const QList<Run> pacedRuns = SpeechRuns(paced, PacedRate);
    const Turn at1 = FindTurn(recordedRuns);
    const Turn atPace = FindTurn(pacedRuns);
    const double lengthRatio = SpeechSeconds(pacedRuns) / SpeechSeconds(recordedRuns);
    qInfo(
        "%s at %.2f: speech %.2f s against %.2f s (x%.3f); voices %.0f and %.0f Hz against "
        "%.0f and %.0f Hz",
        qPrintable(name), pace, SpeechSeconds(pacedRuns), SpeechSeconds(recordedRuns), lengthRatio,
        atPace.before, atPace.after, at1.before, at1.after);
    // Each voice within a twentieth of its own pitch, well inside the 1.2 that tells the two
    // voices apart; a rate without the tempo element would move both by the pace itself.
    QVERIFY(std::abs(std::log(atPace.before / at1.before)) < std::log(1.05));
    QVERIFY(std::abs(std::log(atPace.after / at1.after)) < std::log(1.05));
    QVERIFY(std::abs(lengthRatio * pace - 1.0) < 0.05);
}

QTEST_GUILESS_MAIN(tst_ContentVoices)
#include "tst_ContentVoices.moc"
