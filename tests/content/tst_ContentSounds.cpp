// Every sound of the generated Files folder plays through the program's own sound devices,
// the PCM sounds and the MPEG Layer-3 ones inside their WAV files alike: each is still
// playing after long enough to show that it decodes (one that does not reads failed within
// about a second), and neither fails nor stops before its end; then it is stopped.
#include <QDir>
#include <QtTest>

#include "platform/QtSoundDevices.h"
#include "tests/fixtures/Shard.h"
#include "tools/RiffWave.h"

namespace {

const QString FilesFolder = QStringLiteral(ORVALEN_BUILD_DIR "/Files");

// Long enough for a sound that cannot be decoded to have read failed.
constexpr int ListenMs = 1500;

// Plays the sound on a device of its own for listenMs: empty when it still played then,
// else what went wrong.
QString Listen(const QString& path, int listenMs) {
    platform::QtSoundDevices devices;
    const quint32 device = devices.Open(path);
    if (device == platform::SoundDevices::NoDevice)
        return QStringLiteral("it does not open");
    if (!devices.Play(device))
        return QStringLiteral("it does not play");
    QTest::qWait(listenMs);
    const quint32 mode = devices.Mode(device);
    if (!devices.Stop(device) || !devices.Close(device))
        return QStringLiteral("it does not stop and close");
    switch (mode) {
        case platform::SoundDevices::ModePlaying:
            return QString();
        case platform::SoundDevices::ModeFailed:
            return QStringLiteral("the sound failed: it does not decode");
        default:
            return QStringLiteral("the sound read stopped before its end (mode %1)").arg(mode);
    }
}

}  // namespace

class tst_ContentSounds : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void PlaysThroughTheSoundDevices_data();
    void PlaysThroughTheSoundDevices();
};

void tst_ContentSounds::initTestCase() {
    if (platform::QtSoundDevices().OutputCount() < 1) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("no sound output: the sound server is not running");
        QSKIP("no sound output on this machine (start PulseAudio with a null sink)");
    }
}

void tst_ContentSounds::PlaysThroughTheSoundDevices_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("stated");
    const QStringList names = QDir(FilesFolder).entryList({QStringLiteral("*.wav")}, QDir::Files);
    QVERIFY2(names.size() > 40, "the Files folder has hardly any sound");
    int mp3 = 0;
    for (const QString& name : names) {
        QFile file(QDir(FilesFolder).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<RiffWave::Info> info = RiffWave::Inspect(file.readAll());
        QVERIFY2(info, qPrintable(name));
        QVERIFY2(
            info->formatTag == RiffWave::FormatPcm || info->formatTag == RiffWave::FormatMpegLayer3,
            qPrintable(name));
        if (info->formatTag == RiffWave::FormatMpegLayer3)
            ++mp3;
        QTest::newRow(qPrintable(name)) << name << info->Seconds();
    }
    QVERIFY2(mp3 * 4 >= names.size(), "fewer than a quarter of the sounds are MPEG Layer-3");
}

void tst_ContentSounds::PlaysThroughTheSoundDevices() {
    SKIP_ROWS_OF_OTHER_SHARDS();
    QFETCH(QString, name);
    QFETCH(double, stated);
    const QString path = QDir(FilesFolder).filePath(name);
    // Listen to at most 60 % of the sound, so that its own end cannot pass for a failure.
    const int listenMs = std::min(ListenMs, static_cast<int>(stated * 600));
    // Heard once: a sound that stops before its end is a failure, however rarely.
    const QString fault = Listen(path, listenMs);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_ContentSounds)
#include "tst_ContentSounds.moc"
