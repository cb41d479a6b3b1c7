// Every sound of the generated Files folder plays on the platform's media player (the one
// the sound devices play through) for the length its file states, to its end: the PCM
// sounds and the MPEG Layer-3 ones inside their WAV files alike. Each is played from its
// start until the player has shown it decodes, then from just before its end.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QtTest>

#include "tools/RiffWave.h"

namespace {

const QString FilesFolder = QStringLiteral(ORVALEN_BUILD_DIR "/Files");

struct Played {
    QString error;
    double seconds = 0;  // the length the player found
    bool started = false;
    bool ended = false;
};

Played Play(const QString& path) {
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    Played played;
    QObject::connect(&player, &QMediaPlayer::errorOccurred,
                     [&](QMediaPlayer::Error, const QString& error) { played.error = error; });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia)
                             played.ended = true;
                     });
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
    QElapsedTimer clock;
    clock.start();
    while (played.error.isEmpty() && clock.elapsed() < 20000 &&
           (player.position() < 300 || player.duration() <= 0))
        QTest::qWait(20);
    played.started = player.position() >= 300;
    played.seconds = player.duration() / 1000.0;
    if (!played.started)
        return played;
    player.setPosition(player.duration() - 300);
    while (played.error.isEmpty() && !played.ended && clock.elapsed() < 30000)
        QTest::qWait(20);
    return played;
}

}  // namespace

class tst_ContentSounds : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void PlaysForItsStatedLength_data();
    void PlaysForItsStatedLength();
};

void tst_ContentSounds::initTestCase() {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("no sound output: the sound server is not running");
        QSKIP("no sound output on this machine (start PulseAudio with a null sink)");
    }
}

void tst_ContentSounds::PlaysForItsStatedLength_data() {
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

void tst_ContentSounds::PlaysForItsStatedLength() {
    QFETCH(QString, name);
    QFETCH(double, stated);
    const Played played = Play(QDir(FilesFolder).filePath(name));
    QVERIFY2(played.error.isEmpty(), qPrintable(played.error));
    QVERIFY2(played.started, "the player did not start playing it");
    // MPEG Layer-3 adds the coder's delay and pads its last frame: a few hundredths.
    QVERIFY2(std::abs(played.seconds - stated) < 0.2,
             qPrintable(QStringLiteral("plays %1 s, states %2 s").arg(played.seconds).arg(stated)));
    QVERIFY2(played.ended, "the player did not reach its end");
}

QTEST_MAIN(tst_ContentSounds)
#include "tst_ContentSounds.moc"
