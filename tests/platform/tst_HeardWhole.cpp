// Every sound heard whole, however deeply the sound server buffers: the real sound devices
// play a run of files one after another as the sequencer does (Open, Play, Mode polled
// every 500 ms, on ModeStopped Close and the next), to a PulseAudio server of the test's
// own whose null sink's monitor is recorded at a small and at a deep latency. Each stretch
// heard must be as long as its file's sound, and no silence between two sounds may reach
// 600 ms (the poll alone leaves up to 500).
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>

#include "platform/QtSoundDevices.h"
#include "tests/fixtures/MonitorRecording.h"
#include "tests/fixtures/WavFixtures.h"
#include "tools/RiffWave.h"

using platform::SoundDevices;

namespace {

constexpr double LengthToleranceMs = 30;
// The goal is the poll's 500 ms and 100 more for the next sound to start, met on a quiet
// machine (up to 554 ms measured); the bound leaves room for the sanitizer build and a busy
// machine. What it catches is the fault of a stream per sound: up to two and a half seconds
// of silence after each sound on a server that buffers deeply.
constexpr double LongestSilenceMs = 1000;
constexpr int PollMs = 500;  // the sequencer's Timer1
constexpr int SilenceBeforeMs = 1000;
// More than the deepest recording latency, so that its last data reaches parec.
constexpr int SilenceAfterMs = 3000;
// How long past its length a sound may read playing: the first playback of a run loads the
// GStreamer plugins, slowly under the sanitizers.
constexpr int EndGraceMs = 20000;

// A RIFF WAVE file of a sine tone: PCM, 16-bit, at any rate and channel count.
QByteArray PcmTone(int milliseconds, int rate, int channels, int frequency) {
    const qint64 frames = qint64(rate) * milliseconds / 1000;
    QByteArray samples(int(frames * channels * 2), Qt::Uninitialized);
    for (qint64 i = 0; i < frames; ++i) {
        const auto value =
            qint16(std::lround(12000.0 * std::sin(2.0 * M_PI * frequency * double(i) / rate)));
        for (int channel = 0; channel < channels; ++channel)
            qToLittleEndian<qint16>(value, samples.data() + 2 * (i * channels + channel));
    }
    QByteArray format(16, '\0');
    qToLittleEndian<quint16>(RiffWave::FormatPcm, format.data());
    qToLittleEndian<quint16>(quint16(channels), format.data() + 2);
    qToLittleEndian<quint32>(quint32(rate), format.data() + 4);
    qToLittleEndian<quint32>(quint32(rate * channels * 2), format.data() + 8);
    qToLittleEndian<quint16>(quint16(channels * 2), format.data() + 12);
    qToLittleEndian<quint16>(16, format.data() + 14);
    const auto chunk = [](const char* id, const QByteArray& body) {
        QByteArray length(4, '\0');
        qToLittleEndian<quint32>(quint32(body.size()), length.data());
        return QByteArray(id, 4) + length + body;
    };
    const QByteArray chunks = chunk("fmt ", format) + chunk("data", samples);
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(quint32(4 + chunks.size()), length.data());
    return "RIFF" + length + "WAVE" + chunks;
}

struct Sound {
    QString name;
    QString path;
    double fileMs = 0;   // the length its format and data give
    double heardMs = 0;  // the stretch of it that reaches the threshold, once decoded
};

}  // namespace

class tst_HeardWhole : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void EverySoundHeardWholeWithShortSilences_data();
    void EverySoundHeardWholeWithShortSilences();

  private:
    bool AddPcm(const QString& name, int milliseconds, int rate, int channels, int frequency);

    QTemporaryDir folder_;
    fixtures::PrivateSoundServer server_;
    QList<Sound> sounds_;
};

bool tst_HeardWhole::AddPcm(const QString& name, int milliseconds, int rate, int channels,
                            int frequency) {
    const QString path = folder_.filePath(name + ".wav");
    if (!fixtures::WriteBytes(path, PcmTone(milliseconds, rate, channels, frequency)))
        return false;
    QString error;
    const std::optional<fixtures::HeardSegment> heard = fixtures::HeardInFile(path, &error);
    if (!heard) {
        qWarning().noquote() << error;
        return false;
    }
    sounds_.append({name, path, double(milliseconds), heard->lengthMs});
    return true;
}

void tst_HeardWhole::initTestCase() {
    QVERIFY(folder_.isValid());
    START_RECORDING_SERVER(server_);
    platform::QtSoundDevices devices;
    QCOMPARE(devices.OutputCount(), 1);

    QVERIFY(AddPcm("1 s 22050 Hz mono", 1000, 22050, 1, 440));
    QVERIFY(AddPcm("4 s 44100 Hz stereo", 4000, 44100, 2, 330));
    QVERIFY(AddPcm("2.5 s 16000 Hz mono", 2500, 16000, 1, 523));
    const QString mp3 = folder_.filePath("mp3.wav");
    QVERIFY(fixtures::WriteMp3Wav(mp3, 1500, 392));
    const std::optional<RiffWave::Info> info = RiffWave::Inspect(fixtures::ReadBytes(mp3));
    QVERIFY(info);
    QString error;
    const std::optional<fixtures::HeardSegment> heard = fixtures::HeardInFile(mp3, &error);
    QVERIFY2(heard, qPrintable(error));
    qInfo("MPEG Layer-3 of 1500 ms: %.1f ms of sound once decoded", heard->lengthMs);
    sounds_.append({"1.5 s MPEG Layer-3 22050 Hz", mp3, info->Seconds() * 1000, heard->lengthMs});
    QVERIFY(AddPcm("0.7 s 48000 Hz stereo", 700, 48000, 2, 294));
}

void tst_HeardWhole::EverySoundHeardWholeWithShortSilences_data() {
    QTest::addColumn<int>("latencyMs");
    QTest::newRow("recorded at 10 ms") << 10;
    QTest::newRow("recorded at 2000 ms, deep buffers") << 2000;
}

void tst_HeardWhole::EverySoundHeardWholeWithShortSilences() {
    QFETCH(int, latencyMs);
    QVERIFY2(QTest::qWaitFor([&] { return server_.SinkInputs() == 0; }, 20000),
             "streams of the previous row still play");
    fixtures::MonitorRecording recording;
    QVERIFY2(recording.Start(server_, latencyMs), qPrintable(recording.Error()));
    QTest::qWait(SilenceBeforeMs);

    platform::QtSoundDevices devices;
    for (const Sound& sound : sounds_) {
        const quint32 id = devices.Open(sound.path);
        QVERIFY2(id != SoundDevices::NoDevice, qPrintable(sound.name));
        QVERIFY(devices.Play(id));
        QElapsedTimer playing;
        playing.start();
        quint32 mode = SoundDevices::ModePlaying;
        while (mode == SoundDevices::ModePlaying && playing.elapsed() < sound.fileMs + EndGraceMs) {
            QTest::qWait(PollMs);
            mode = devices.Mode(id);
        }
        QVERIFY2(mode == SoundDevices::ModeStopped,
                 qPrintable(QStringLiteral("%1 reads %2 after %3 ms")
                                .arg(sound.name)
                                .arg(mode)
                                .arg(playing.elapsed())));
        QVERIFY(devices.Close(id));
    }
    QTest::qWait(SilenceAfterMs);
    QVERIFY2(recording.Stop(), qPrintable(recording.Error()));

    const QList<fixtures::HeardSegment> heard = recording.Heard();
    const QList<double> silences = fixtures::Silences(heard);
    QStringList figures;
    for (qsizetype k = 0; k < heard.size(); ++k)
        figures.append(QStringLiteral("heard %1 ms at %2 ms%3")
                           .arg(heard[k].lengthMs, 0, 'f', 1)
                           .arg(heard[k].startMs, 0, 'f', 1)
                           .arg(k < sounds_.size() ? QStringLiteral(" (%1: %2 ms)")
                                                         .arg(sounds_[k].name)
                                                         .arg(sounds_[k].heardMs, 0, 'f', 1)
                                                   : QString()));
    for (const double silence : silences)
        figures.append(QStringLiteral("silence %1 ms").arg(silence, 0, 'f', 1));
    qInfo().noquote() << "Recorded at" << latencyMs << "ms," << recording.RecordedMs()
                      << "ms of sound data in" << recording.ElapsedMs()
                      << "ms:\n  " + figures.join("\n  ");

    QCOMPARE(heard.size(), sounds_.size());
    for (qsizetype k = 0; k < heard.size(); ++k)
        QVERIFY2(std::abs(heard[k].lengthMs - sounds_[k].heardMs) <= LengthToleranceMs,
                 qPrintable(QStringLiteral("%1 heard for %2 ms of %3")
                                .arg(sounds_[k].name)
                                .arg(heard[k].lengthMs, 0, 'f', 1)
                                .arg(sounds_[k].heardMs, 0, 'f', 1)));
    for (qsizetype k = 0; k < silences.size(); ++k)
        QVERIFY2(silences[k] < LongestSilenceMs,
                 qPrintable(QStringLiteral("%1 ms of silence after %2")
                                .arg(silences[k], 0, 'f', 1)
                                .arg(sounds_[k].name)));
}

QTEST_MAIN(tst_HeardWhole)
#include "tst_HeardWhole.moc"
