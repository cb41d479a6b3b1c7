// The pace of the speech as a listener hears it: the real sound devices play tones at each
// pace to a PulseAudio server of the test's own, whose null sink's monitor is recorded. A
// sound lasts its length divided by the pace, and its pitch stays the file's: the tempo
// element stretches time, not frequency. A pace changed while a sound plays sets in at
// once, and pace 1 plays the samples as they are.
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "platform/QtSoundDevices.h"
#include "tests/fixtures/Files.h"
#include "tests/fixtures/MonitorRecording.h"
#include "tests/fixtures/WavFixtures.h"

using platform::SoundDevices;

namespace {

constexpr int ToneMs = 2000;
constexpr int ToneHz = 440;
// A stretch of sound may read this much longer or shorter than its length at the pace:
// the tempo element works in windows of some tens of milliseconds.
constexpr double LengthTolerance = 0.03;
constexpr double LengthToleranceMs = 40;
constexpr double PitchTolerance = 0.02;
constexpr int PollMs = 100;
constexpr int SilenceAfterMs = 1000;
constexpr int EndGraceMs = 20000;

// Plays the file to its end on the devices, polling as the sequencer does; `during` runs
// once, at the first poll at which `when` holds. False when it does not end stopped.
bool PlayToEnd(platform::QtSoundDevices& devices, const QString& path,
               const std::function<bool()>& when = {}, std::function<void()> during = {}) {
    const quint32 id = devices.Open(path);
    if (id == SoundDevices::NoDevice || !devices.Play(id))
        return false;
    QElapsedTimer playing;
    playing.start();
    quint32 mode = SoundDevices::ModePlaying;
    while (mode == SoundDevices::ModePlaying && playing.elapsed() < ToneMs * 2 + EndGraceMs) {
        QTest::qWait(PollMs);
        if (during && when()) {
            during();
            during = {};
        }
        mode = devices.Mode(id);
    }
    return devices.Close(id) && mode == SoundDevices::ModeStopped;
}

}  // namespace

class tst_PacedSpeech : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void HeardLongerOrShorterAtItsPitch_data();
    void HeardLongerOrShorterAtItsPitch();
    void PaceChangedWhilePlayingSetsInAtOnce();
    void PaceChangedWhileStoppedPlaysItWholeAtTheNewPace();

  private:
    // Records what the devices play while `play` runs; it is given the recording so far.
    QList<fixtures::HeardSegment> Record(
        const std::function<void(const fixtures::MonitorRecording&)>& play);

    QTemporaryDir folder_;
    fixtures::PrivateSoundServer server_;
    QString pcm_;
    QString mp3_;
    double pcmHeardMs_ = 0;
    double mp3HeardMs_ = 0;
};

void tst_PacedSpeech::initTestCase() {
    QVERIFY(folder_.isValid());
    START_RECORDING_SERVER(server_);
    pcm_ = folder_.filePath("tone.wav");
    mp3_ = folder_.filePath("mp3.wav");
    QVERIFY(fixtures::WriteToneWav(pcm_, ToneMs, ToneHz));
    QVERIFY(fixtures::WriteMp3Wav(mp3_, ToneMs, ToneHz));
    QString error;
    const std::optional<fixtures::HeardSegment> pcm = fixtures::HeardInFile(pcm_, &error);
    QVERIFY2(pcm, qPrintable(error));
    const std::optional<fixtures::HeardSegment> mp3 = fixtures::HeardInFile(mp3_, &error);
    QVERIFY2(mp3, qPrintable(error));
    pcmHeardMs_ = pcm->lengthMs;
    mp3HeardMs_ = mp3->lengthMs;
}

QList<fixtures::HeardSegment> tst_PacedSpeech::Record(
    const std::function<void(const fixtures::MonitorRecording&)>& play) {
    if (!QTest::qWaitFor([&] { return server_.SinkInputs() == 0; }, 20000)) {
        qWarning("streams of the previous row still play");
        return {};
    }
    fixtures::MonitorRecording recording;
    if (!recording.Start(server_, 10)) {
        qWarning().noquote() << recording.Error();
        return {};
    }
    play(recording);
    QTest::qWait(SilenceAfterMs);
    if (!recording.Stop()) {
        qWarning().noquote() << recording.Error();
        return {};
    }
    return recording.Heard();
}

void tst_PacedSpeech::HeardLongerOrShorterAtItsPitch_data() {
    QTest::addColumn<double>("pace");
    QTest::addColumn<bool>("mpeg");
    for (const double pace : {0.75, 0.85, 1.0, 1.15, 1.3})
        QTest::addRow("PCM at %.2f", pace) << pace << false;
    QTest::newRow("MPEG Layer-3 at 0.85") << 0.85 << true;
    QTest::newRow("MPEG Layer-3 at 1.30") << 1.3 << true;
}

void tst_PacedSpeech::HeardLongerOrShorterAtItsPitch() {
    QFETCH(double, pace);
    QFETCH(bool, mpeg);
    platform::QtSoundDevices devices;
    devices.SetPace(pace);
    bool ended = false;
    const QList<fixtures::HeardSegment> heard = Record(
        [&](const fixtures::MonitorRecording&) { ended = PlayToEnd(devices, mpeg ? mp3_ : pcm_); });
    QVERIFY(ended);
    QCOMPARE(heard.size(), 1);
    const double expectedMs = (mpeg ? mp3HeardMs_ : pcmHeardMs_) / pace;
    qInfo("pace %.2f: heard %.1f ms (expected %.1f) at %.1f Hz", pace, heard[0].lengthMs,
          expectedMs, heard[0].frequencyHz);
    QVERIFY2(std::abs(heard[0].lengthMs - expectedMs) <=
                 expectedMs * LengthTolerance + LengthToleranceMs,
             qPrintable(QString::number(heard[0].lengthMs)));
    QVERIFY2(std::abs(heard[0].frequencyHz - ToneHz) <= ToneHz * PitchTolerance,
             qPrintable(QString::number(heard[0].frequencyHz)));
}

void tst_PacedSpeech::PaceChangedWhilePlayingSetsInAtOnce() {
    // Changed to 0.75 once half a second of the tone has been heard, as a person changes it:
    // what the output holds by then, and a quarter of a second more, at pace 1, the rest
    // slower. All at 1 would be heard for 2 s, all at 0.75 for 2.6 s; a change that sets in
    // a few hundred milliseconds after what was heard, near 2.3 s. At the tone's pitch
    // throughout, in one stretch.
    platform::QtSoundDevices devices;
    bool ended = false;
    const QList<fixtures::HeardSegment> heard =
        Record([&](const fixtures::MonitorRecording& recording) {
            const auto halfASecondHeard = [&recording] {
                const QList<fixtures::HeardSegment> sofar = recording.Heard();
                return !sofar.isEmpty() && sofar.constLast().lengthMs >= 500;
            };
            ended = PlayToEnd(devices, pcm_, halfASecondHeard, [&] { devices.SetPace(0.75); });
        });
    QVERIFY(ended);
    QCOMPARE(heard.size(), 1);
    qInfo("changed to 0.75 after 0.5 s heard: heard %.1f ms at %.1f Hz", heard[0].lengthMs,
          heard[0].frequencyHz);
    QVERIFY2(heard[0].lengthMs > 2150 && heard[0].lengthMs < 2450,
             qPrintable(QString::number(heard[0].lengthMs)));
    QVERIFY(std::abs(heard[0].frequencyHz - ToneHz) <= ToneHz * PitchTolerance);
}

void tst_PacedSpeech::PaceChangedWhileStoppedPlaysItWholeAtTheNewPace() {
    // Played a moment, its pace changed while it played, stopped, its pace changed again,
    // and played again on the same device: from its beginning, all of it at the last pace.
    platform::QtSoundDevices devices;
    quint32 mode = 0;
    const QList<fixtures::HeardSegment> heard =
        Record([&](const fixtures::MonitorRecording& recording) {
            const quint32 id = devices.Open(pcm_);
            QVERIFY(id != SoundDevices::NoDevice && devices.Play(id));
            QVERIFY(QTest::qWaitFor(
                [&] {
                    const QList<fixtures::HeardSegment> sofar = recording.Heard();
                    return !sofar.isEmpty() && sofar.constLast().lengthMs > 300;
                },
                EndGraceMs));
            devices.SetPace(1.3);
            QVERIFY(devices.Stop(id));
            devices.SetPace(0.85);
            QTest::qWait(1000);
            QVERIFY(devices.Play(id));
            QVERIFY(QTest::qWaitFor(
                [&] { return (mode = devices.Mode(id)) != SoundDevices::ModePlaying; },
                ToneMs * 2 + EndGraceMs));
            QVERIFY(devices.Close(id));
        });
    QCOMPARE(mode, SoundDevices::ModeStopped);
    QCOMPARE(heard.size(), 2);
    const double expectedMs = pcmHeardMs_ / 0.85;
    qInfo("played again at 0.85: heard %.1f ms (expected %.1f)", heard[1].lengthMs, expectedMs);
    QVERIFY(std::abs(heard[1].lengthMs - expectedMs) <=
            expectedMs * LengthTolerance + LengthToleranceMs);
}

QTEST_MAIN(tst_PacedSpeech)
#include "tst_PacedSpeech.moc"
