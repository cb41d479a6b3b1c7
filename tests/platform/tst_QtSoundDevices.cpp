// The real sound devices over Qt Multimedia, playing WAV files made here to whatever sound
// server answers: in CI and in test.sh, a PulseAudio null sink.
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "platform/QtSoundDevices.h"
#include "tests/fixtures/WavFixtures.h"

using platform::SoundDevices;

// Playing needs an output. Without one the test fails in CI, where test.sh starts a null
// sink, and is skipped elsewhere.
#define REQUIRE_SOUND_OUTPUT(devices)                                                       \
    do {                                                                                    \
        if ((devices).OutputCount() == 0) {                                                 \
            if (qEnvironmentVariableIsSet("CI"))                                            \
                QFAIL("no sound output in CI: test.sh should have started PulseAudio");     \
            QSKIP("no sound output: no sound server answers (test.sh starts a null sink)"); \
        }                                                                                   \
    } while (false)

namespace {

// How long past its real length a sound may take to report its end: the first playback
// of a run loads the GStreamer plugins, slowly under the sanitizers.
constexpr int EndGraceMs = 15000;

QByteArray Little16(quint16 value) {
    QByteArray bytes;
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8));
    return bytes;
}

QByteArray Little32(quint32 value) {
    return Little16(value & 0xffff) + Little16(value >> 16);
}

QByteArray Chunk(const char* id, const QByteArray& body) {
    return QByteArray(id, 4) + Little32(quint32(body.size())) + body;
}

QByteArray RiffWave(const QByteArray& chunks) {
    return "RIFF" + Little32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray PcmFormat(quint16 bitsPerSample = 16) {
    const quint16 blockAlign = bitsPerSample / 8;
    return Little16(1) + Little16(1) + Little32(22050) + Little32(22050 * blockAlign) +
           Little16(blockAlign) + Little16(bitsPerSample);
}

// The tone as 8-bit unsigned samples: a data chunk of odd length for an odd count.
QByteArray EightBitTone(int milliseconds) {
    const QByteArray wide = fixtures::ToneSamples(milliseconds, 523);
    QByteArray narrow;
    for (int i = 1; i < wide.size(); i += 2)
        narrow.append(char(quint8(wide[i]) ^ 0x80));
    if (narrow.size() % 2 == 0)
        narrow.chop(1);
    return narrow;
}

}  // namespace

class tst_QtSoundDevices : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void OutputCountMatchesTheServersSinks();
    void OpenFailsAtOnceForMissingOrForeignFiles_data();
    void OpenFailsAtOnceForMissingOrForeignFiles();
    void PlaysForTheSoundsRealLength_data();
    void PlaysForTheSoundsRealLength();
    void PlayStartsAgainFromTheBeginning_data();
    void PlayStartsAgainFromTheBeginning();
    void StopEndsPlayback();
    void UndecodableWavesReadFailed_data();
    void UndecodableWavesReadFailed();
    void CloseFreesTheDevice_data();
    void CloseFreesTheDevice();
    void ClosedDevicesLeaveNoDescriptorOpen();
    void OpenDevicesHaveDistinctIdsNeverReusedWhileOpen();
    void UnknownIdsFail_data();
    void UnknownIdsFail();

  private:
    QString Path(const QString& name) const { return folder_.filePath(name); }
    // Polls until the device leaves ModePlaying, up to timeoutMs; true if it did.
    static bool StopsWithin(SoundDevices& devices, quint32 id, int timeoutMs) {
        return QTest::qWaitFor([&] { return devices.Mode(id) != SoundDevices::ModePlaying; },
                               timeoutMs);
    }

    QTemporaryDir folder_;
};

void tst_QtSoundDevices::initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(fixtures::WriteToneWav(Path("tone300.wav"), 300, 440));
    QVERIFY(fixtures::WriteToneWav(Path("tone5000.wav"), 5000, 330));
    QVERIFY(fixtures::WriteMp3Wav(Path("mp3-400.wav"), 400));
    QVERIFY(fixtures::WriteMp3Wav(Path("mp3-1500.wav"), 1500, 294));

    // What may follow the sound data: a RIFF body of odd length is followed by a pad byte,
    // and the file may go on with more chunks or end in a few stray bytes.
    const QByteArray odd = EightBitTone(1500);
    const QByteArray oddData = Chunk("fmt ", PcmFormat(8)) + Chunk("data", odd);
    const QByteArray list = Chunk("LIST", "INFOISFT" + Little32(4) + QByteArray("abc", 4));
    QVERIFY(fixtures::WriteBytes(Path("odd-padded.wav"), RiffWave(oddData + '\0')));
    QVERIFY(fixtures::WriteBytes(Path("odd-padded-list.wav"), RiffWave(oddData + '\0' + list)));
    QVERIFY(fixtures::WriteToneWav(Path("tone1500.wav"), 1500, 392));
    QFile tone(Path("tone1500.wav"));
    QVERIFY(tone.open(QIODevice::ReadOnly));
    const QByteArray toneBytes = tone.readAll();
    QVERIFY(fixtures::WriteBytes(Path("stray.wav"), toneBytes + "xyz"));

    // Odd but valid: a data chunk whose length claims ten times the bytes that follow, and
    // one of no length at all. And a sound whose last MPEG frames are cut off mid-frame.
    QByteArray lying = toneBytes;
    const qsizetype dataLength = lying.indexOf("data") + 4;
    lying.replace(dataLength, 4, Little32(quint32(toneBytes.size() - dataLength - 4) * 10));
    QVERIFY(fixtures::WriteBytes(Path("lying-length.wav"), lying));
    QVERIFY(fixtures::WriteBytes(Path("no-data.wav"),
                                 RiffWave(Chunk("fmt ", PcmFormat()) + Chunk("data", {}))));
    QFile mp3(Path("mp3-1500.wav"));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    QVERIFY(
        fixtures::WriteBytes(Path("mp3-cut.wav"), mp3.readAll().chopped(int(mp3.size() / 3) | 1)));
}

void tst_QtSoundDevices::OutputCountMatchesTheServersSinks() {
    platform::QtSoundDevices devices;
    REQUIRE_SOUND_OUTPUT(devices);
    QVERIFY(devices.OutputCount() >= 1);
    // Each sink of the PulseAudio server is one output.
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
        QSKIP("pactl does not answer: the server is not PulseAudio; the count is checked above");
    const QList<QByteArray> sinks = pactl.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(devices.OutputCount(), int(sinks.size()));
}

void tst_QtSoundDevices::OpenFailsAtOnceForMissingOrForeignFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // not written when the name ends in '-'
    const QByteArray pcm = Chunk("fmt ", PcmFormat()) + Chunk("data", QByteArray(400, '\0'));
    QTest::newRow("missing file") << "missing.wav-" << QByteArray();
    QTest::newRow("missing folder") << "nowhere/tone.wav-" << QByteArray();
    QTest::newRow("empty file") << "empty.wav" << QByteArray();
    QTest::newRow("text file") << "text.wav" << QByteArray("Dios te salve, Maria\r\n");
    QTest::newRow("RIFF but AVI") << "movie.wav" << QByteArray("RIFF\x04\0\0\0AVI ", 12) + pcm;
    QTest::newRow("big-endian RIFX") << "rifx.wav"
                                     << "RIFX" + RiffWave(pcm).mid(4);
    QTest::newRow("header cut after WAV") << "cut.wav" << RiffWave(pcm).left(11);
    QTest::newRow("lower-case riff") << "lower.wav"
                                     << "riff" + RiffWave(pcm).mid(4);
    QTest::newRow("WAVE at the wrong offset") << "offset.wav" << QByteArray("RIFFWAVE") + pcm;
    QTest::newRow("no chunks") << "bare.wav" << RiffWave(QByteArray());
    QTest::newRow("data without format")
        << "noformat.wav" << RiffWave(Chunk("data", QByteArray(400, '\0')));
    QTest::newRow("format without data") << "nodata.wav" << RiffWave(Chunk("fmt ", PcmFormat()));
    QByteArray brokenFormat = RiffWave(pcm);
    brokenFormat.replace(12, 24, QByteArray(24, '\xff'));
    QTest::newRow("format chunk overwritten") << "broken.wav" << brokenFormat;
    QTest::newRow("folder") << "folder.wav/" << QByteArray();
}

void tst_QtSoundDevices::OpenFailsAtOnceForMissingOrForeignFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QString path = Path(name);
    if (name.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir(folder_.path()).mkpath(name));
        path.chop(1);
    } else if (name.endsWith(QLatin1Char('-'))) {
        path.chop(1);
        QVERIFY(!QFileInfo::exists(path));
    } else {
        QVERIFY(fixtures::WriteBytes(path, content));
    }
    platform::QtSoundDevices devices;
    QCOMPARE(devices.Open(path), SoundDevices::NoDevice);
    // A good file opens afterwards on the same object.
    QVERIFY(devices.Open(Path("tone300.wav")) != SoundDevices::NoDevice);
}

void tst_QtSoundDevices::PlaysForTheSoundsRealLength_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lengthMs");
    // A file that plays nothing can still take most of a second to report its end, so
    // the long sounds are the ones that tell playing from not playing.
    QTest::newRow("PCM tone") << "tone300.wav" << 300;
    QTest::newRow("MPEG Layer-3 in WAV") << "mp3-400.wav" << 400;
    QTest::newRow("long PCM tone") << "tone1500.wav" << 1500;
    QTest::newRow("long MPEG Layer-3 in WAV") << "mp3-1500.wav" << 1500;
    QTest::newRow("8-bit, odd data, pad byte at the end") << "odd-padded.wav" << 1500;
    QTest::newRow("8-bit, odd data, pad byte, LIST chunk") << "odd-padded-list.wav" << 1500;
    QTest::newRow("stray bytes after the data") << "stray.wav" << 1500;
    QTest::newRow("data length past the end of the file") << "lying-length.wav" << 1500;
    QTest::newRow("no sound data") << "no-data.wav" << 0;
    // Two thirds of the frames, the last one cut: at least 900 of 1500 ms are whole.
    QTest::newRow("MPEG frames cut short") << "mp3-cut.wav" << 900;
}

void tst_QtSoundDevices::PlaysForTheSoundsRealLength() {
    QFETCH(QString, name);
    QFETCH(int, lengthMs);
    platform::QtSoundDevices devices;
    REQUIRE_SOUND_OUTPUT(devices);
    const quint32 id = devices.Open(Path(name));
    QVERIFY(id != SoundDevices::NoDevice);
    QCOMPARE(devices.Mode(id), SoundDevices::ModeStopped);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(devices.Play(id));
    QCOMPARE(devices.Mode(id), SoundDevices::ModePlaying);
    QVERIFY2(StopsWithin(devices, id, lengthMs + EndGraceMs),
             qPrintable(QStringLiteral("still playing after %1 ms").arg(clock.elapsed())));
    const qint64 heardMs = clock.elapsed();
    qInfo("%s: %d ms long, stopped %lld ms after Play", QTest::currentDataTag(), lengthMs, heardMs);
    // Stopped means heard to the end: never before the sound's length has gone by.
    QCOMPARE(devices.Mode(id), SoundDevices::ModeStopped);
    QVERIFY2(heardMs >= lengthMs,
             qPrintable(QStringLiteral("ended after %1 ms of %2").arg(heardMs).arg(lengthMs)));
    // The end is final: the mode stays stopped.
    QTest::qWait(100);
    QCOMPARE(devices.Mode(id), SoundDevices::ModeStopped);
    QVERIFY(devices.Close(id));
}

void tst_QtSoundDevices::PlayStartsAgainFromTheBeginning_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("afterTheEnd");  // else while it plays, 600 ms in
    QTest::newRow("PCM tone, after its end") << "tone1500.wav" << true;
    QTest::newRow("MPEG Layer-3 in WAV, after its end") << "mp3-1500.wav" << true;
    QTest::newRow("PCM tone, while it plays") << "tone1500.wav" << false;
    QTest::newRow("MPEG Layer-3 in WAV, while it plays") << "mp3-1500.wav" << false;
}

void tst_QtSoundDevices::PlayStartsAgainFromTheBeginning() {
    QFETCH(QString, name);
    QFETCH(bool, afterTheEnd);
    platform::QtSoundDevices devices;
    REQUIRE_SOUND_OUTPUT(devices);
    const quint32 id = devices.Open(Path(name));
    QVERIFY(id != SoundDevices::NoDevice);
    QVERIFY(devices.Play(id));
    if (afterTheEnd)
        QVERIFY(StopsWithin(devices, id, 1500 + EndGraceMs));
    else
        QVERIFY(!StopsWithin(devices, id, 600));

    // The whole sound plays again.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(devices.Play(id));
    QCOMPARE(devices.Mode(id), SoundDevices::ModePlaying);
    QVERIFY2(!StopsWithin(devices, id, 750),
             qPrintable(QStringLiteral("second play stopped after %1 ms").arg(clock.elapsed())));
    QVERIFY(StopsWithin(devices, id, 1500 + EndGraceMs));
    QVERIFY2(clock.elapsed() >= 1125,
             qPrintable(QStringLiteral("second play ended after %1 ms").arg(clock.elapsed())));
}

void tst_QtSoundDevices::StopEndsPlayback() {
    platform::QtSoundDevices devices;
    REQUIRE_SOUND_OUTPUT(devices);
    const quint32 id = devices.Open(Path("tone5000.wav"));
    QVERIFY(id != SoundDevices::NoDevice);
    QVERIFY(devices.Play(id));
    QVERIFY(!StopsWithin(devices, id, 300));
    QVERIFY(devices.Stop(id));
    QCOMPARE(devices.Mode(id), SoundDevices::ModeStopped);
    QTest::qWait(300);
    QCOMPARE(devices.Mode(id), SoundDevices::ModeStopped);
    // Stopping a stopped device is no error, and the device plays again afterwards.
    QVERIFY(devices.Stop(id));
    QVERIFY(devices.Play(id));
    QCOMPARE(devices.Mode(id), SoundDevices::ModePlaying);
    QVERIFY(!StopsWithin(devices, id, 300));
    QVERIFY(devices.Stop(id));
    QCOMPARE(devices.Mode(id), SoundDevices::ModeStopped);
}

void tst_QtSoundDevices::UndecodableWavesReadFailed_data() {
    QTest::addColumn<QByteArray>("content");
    const QByteArray noise(4000, '\x5a');
    QByteArray unknownFormat = PcmFormat();
    unknownFormat[0] = '\x34';
    unknownFormat[1] = '\x12';
    QTest::newRow("unknown format tag")
        << RiffWave(Chunk("fmt ", unknownFormat) + Chunk("data", noise));
    QTest::newRow("MPEG tag over noise")
        << RiffWave(Chunk("fmt ", Little16(0x55) + PcmFormat().mid(2)) + Chunk("data", noise));
}

void tst_QtSoundDevices::UndecodableWavesReadFailed() {
    QFETCH(QByteArray, content);
    const QString path = Path(QStringLiteral("bad-%1.wav").arg(QTest::currentDataTag()));
    QVERIFY(fixtures::WriteBytes(path, content));
    platform::QtSoundDevices devices;
    REQUIRE_SOUND_OUTPUT(devices);
    // A RIFF WAVE opens; that it cannot be decoded shows only when it plays, and never as
    // a sound that ended.
    const quint32 id = devices.Open(path);
    QVERIFY(id != SoundDevices::NoDevice);
    QVERIFY(devices.Play(id));
    QVERIFY(StopsWithin(devices, id, EndGraceMs));
    QCOMPARE(devices.Mode(id), SoundDevices::ModeFailed);
    QTest::qWait(200);
    QCOMPARE(devices.Mode(id), SoundDevices::ModeFailed);
    // Stop takes it back to stopped, as any device.
    QVERIFY(devices.Stop(id));
    QCOMPARE(devices.Mode(id), SoundDevices::ModeStopped);
    QVERIFY(devices.Close(id));
}

void tst_QtSoundDevices::CloseFreesTheDevice_data() {
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("stop");
    QTest::newRow("never played") << false << false;
    QTest::newRow("while playing") << true << false;
    QTest::newRow("after stop") << true << true;
}

void tst_QtSoundDevices::CloseFreesTheDevice() {
    QFETCH(bool, play);
    QFETCH(bool, stop);
    platform::QtSoundDevices devices;
    REQUIRE_SOUND_OUTPUT(devices);
    const quint32 id = devices.Open(Path("tone5000.wav"));
    const quint32 other = devices.Open(Path("tone300.wav"));
    QVERIFY(id != SoundDevices::NoDevice);
    QVERIFY(other != SoundDevices::NoDevice);
    if (play) {
        QVERIFY(devices.Play(id));
        QCOMPARE(devices.Mode(id), SoundDevices::ModePlaying);
    }
    if (stop)
        QVERIFY(devices.Stop(id));

    QVERIFY(devices.Close(id));
    QCOMPARE(devices.Mode(id), 0u);
    QVERIFY(!devices.Play(id));
    QVERIFY(!devices.Stop(id));
    QVERIFY(!devices.Close(id));
    // Events of the closed player find nothing to touch.
    QTest::qWait(300);
    QCOMPARE(devices.Mode(id), 0u);
    // The other device is untouched.
    QCOMPARE(devices.Mode(other), SoundDevices::ModeStopped);
    QVERIFY(devices.Play(other));
    QCOMPARE(devices.Mode(other), SoundDevices::ModePlaying);
}

void tst_QtSoundDevices::ClosedDevicesLeaveNoDescriptorOpen() {
    // A prayer opens hundreds of sounds in a session: each one's decoder, whether it decoded
    // to the end or was closed halfway, at pace 1 or another, must give back what it took.
    const auto openDescriptors = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    platform::QtSoundDevices devices;
    const auto openAndClose = [&](const QString& name, bool toTheEnd) {
        const quint32 id = devices.Open(Path(name));
        QVERIFY(id != SoundDevices::NoDevice);
        if (toTheEnd)
            QTest::qWait(200);  // long enough for a short tone to decode whole
        QVERIFY(devices.Close(id));
    };
    openAndClose(QStringLiteral("tone300.wav"), true);  // GStreamer's own first set-up
    const qsizetype before = openDescriptors();
    for (const double pace : {1.0, 0.75}) {
        devices.SetPace(pace);
        for (int k = 0; k < 10; ++k) {
            openAndClose(QStringLiteral("tone300.wav"), true);
            openAndClose(QStringLiteral("mp3-1500.wav"), false);
        }
    }
    QCOMPARE(openDescriptors(), before);
}

void tst_QtSoundDevices::OpenDevicesHaveDistinctIdsNeverReusedWhileOpen() {
    platform::QtSoundDevices devices;
    REQUIRE_SOUND_OUTPUT(devices);
    const quint32 first = devices.Open(Path("tone5000.wav"));
    const quint32 second = devices.Open(Path("mp3-400.wav"));
    QVERIFY(first != SoundDevices::NoDevice);
    QVERIFY(second != SoundDevices::NoDevice);
    QVERIFY(first != second);

    // Both play at once, each on its own.
    QVERIFY(devices.Play(first));
    QVERIFY(devices.Play(second));
    QCOMPARE(devices.Mode(first), SoundDevices::ModePlaying);
    QCOMPARE(devices.Mode(second), SoundDevices::ModePlaying);
    QVERIFY(StopsWithin(devices, second, 400 + EndGraceMs));
    QCOMPARE(devices.Mode(first), SoundDevices::ModePlaying);

    // A device opened after a close never takes the id of one still open.
    QVERIFY(devices.Close(first));
    QSet<quint32> open{second};
    for (int i = 0; i < 4; ++i) {
        const quint32 id = devices.Open(Path("tone300.wav"));
        QVERIFY(id != SoundDevices::NoDevice);
        QVERIFY2(!open.contains(id), qPrintable(QStringLiteral("id %1 given twice").arg(id)));
        open.insert(id);
    }
    for (quint32 id : std::as_const(open))
        QCOMPARE(devices.Mode(id), SoundDevices::ModeStopped);
}

void tst_QtSoundDevices::UnknownIdsFail_data() {
    QTest::addColumn<quint32>("id");
    QTest::addColumn<bool>("pastOpenId");  // id counts on from the open device's id
    QTest::newRow("no device") << quint32(SoundDevices::NoDevice) << false;
    QTest::newRow("the next id") << 1u << true;
    QTest::newRow("largest id") << 0xffffffffu << false;
}

void tst_QtSoundDevices::UnknownIdsFail() {
    QFETCH(quint32, id);
    QFETCH(bool, pastOpenId);
    platform::QtSoundDevices devices;
    const quint32 open = devices.Open(Path("tone300.wav"));
    QVERIFY(open != SoundDevices::NoDevice);
    if (pastOpenId)
        id += open;
    QCOMPARE(devices.Mode(id), 0u);
    QVERIFY(!devices.Play(id));
    QVERIFY(!devices.Stop(id));
    QVERIFY(!devices.Close(id));
    // The open device was not touched by any of them.
    QCOMPARE(devices.Mode(open), SoundDevices::ModeStopped);
    QVERIFY(devices.Close(open));
}

QTEST_MAIN(tst_QtSoundDevices)
#include "tst_QtSoundDevices.moc"
