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

constexpr int ToneMs = 3000;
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
// once the sound has been heard for about atMs. False when it does not end stopped.
bool PlayToEnd(platform::QtSoundDevices& devices, const QString& path, int atMs = -1,
               std::function<void()> during = {}) {
    const quint32 id = devices.Open(path);
    if (id == SoundDevices::NoDevice || !devices.Play(id))
        return false;
    QElapsedTimer playing;
    playing.start();
    quint32 mode = SoundDevices::ModePlaying;
    while (mode == SoundDevices::ModePlaying && playing.elapsed() < ToneMs * 2 + EndGraceMs) {
        QTest::qWait(PollMs);
        if (during && playing.elapsed() >= atMs) {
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

  private:
    // Records what the devices play while `play` runs.
    QList<fixtures::HeardSegment> Record(const std::function<void()>& play);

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

QList<fixtures::HeardSegment> tst_PacedSpeech::Record(const std::function<void()>& play) {
    if (!QTest::qWaitFor([&] { return server_.SinkInputs() == 0; }, 20000)) {
        qWarning("streams of the previous row still play");
        return {};
    }
    fixtures::MonitorRecording recording;
    if (!recording.Start(server_, 10)) {
        qWarning().noquote() << recording.Error();
        return {};
    }
    play();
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
    const QList<fixtures::HeardSegment> heard =
        Record([&] { ended = PlayToEnd(devices, mpeg ? mp3_ : pcm_); });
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
    // About a second at pace 1, the rest at 0.75: between the sound's length at 1 and at 0.75,
    // near 1 s + 2 s / 0.75 = 3.67 s, at the tone's pitch throughout, in one stretch.
    platform::QtSoundDevices devices;
    bool ended = false;
    const QList<fixtures::HeardSegment> heard =
        Record([&] { ended = PlayToEnd(devices, pcm_, 1000, [&] { devices.SetPace(0.75); }); });
    QVERIFY(ended);
    QCOMPARE(heard.size(), 1);
    qInfo("changed to 0.75 after about 1 s: heard %.1f ms at %.1f Hz", heard[0].lengthMs,
          heard[0].frequencyHz);
    QVERIFY(heard[0].lengthMs > 1000 + 2000 / 0.75 - 300);
    QVERIFY(heard[0].lengthMs < 1000 + 2000 / 0.75 + 300);
    QVERIFY(std::abs(heard[0].frequencyHz - ToneHz) <= ToneHz * PitchTolerance);
}

QTEST_MAIN(tst_PacedSpeech)
#include "tst_PacedSpeech.moc"
