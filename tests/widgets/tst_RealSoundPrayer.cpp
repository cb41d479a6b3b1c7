// Prayers played from Start to their own Finish with real sounds on the machine's sound
// device, the real 500 ms timer and the real event processing: a short one, and a whole
// generated Rosary at a slower pace, with two steps back on the way.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "controls/PictureBox.h"
#include "controls/Twips.h"
#include "platform/QtSoundDevices.h"
#include "platform/SystemServices.h"
#include "prayers/Tables.h"
#include "sequence/Sequencer.h"
#include "tests/doubles/Doubles.h"
#include "tests/fixtures/WavFixtures.h"
#include "ui/SpeechPace.h"
#include "ui/frmTembal.h"

namespace {

// A sound output for the test, or the reason to skip it.
bool SoundOutputOrSkip(platform::QtSoundDevices& sound) {
    if (sound.OutputCount() >= 1)
        return true;
    if (qEnvironmentVariableIsSet("CI"))
        QTest::qFail("no sound output: the sound server is not running", __FILE__, __LINE__);
    else
        QTest::qSkip("no sound output on this machine (start PulseAudio with a null sink)",
                     __FILE__, __LINE__);
    return false;
}

// The window with the real sound device and event processing, the test's doubles for the
// rest.
struct RealSoundWindow {
    platform::QtSoundDevices sound;
    doubles::TestServices doubles;
    platform::QtEvents events;
    platform::Services services{sound,
                                doubles.messages,
                                events,
                                doubles.pictures,
                                doubles.clock,
                                doubles.process,
                                doubles.display,
                                doubles.instance,
                                doubles.shell,
                                doubles.folders,
                                doubles.screenSaver,
                                doubles.settings};
    frmTembal window{services};
    PrayerState& state = window.State();
};

}  // namespace

class tst_RealSoundPrayer : public QObject {
    Q_OBJECT
  private slots:
    void PlaysFromStartToFinishMovingTheMarker();
    void AWholeRosaryAtASlowerPaceWithTwoStepsBack();
};

void tst_RealSoundPrayer::PlaysFromStartToFinishMovingTheMarker() {
    RealSoundWindow w;
    if (!SoundOutputOrSkip(w.sound))
        return;
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString folder = files.path() + QLatin1Char('/');
    QVERIFY(fixtures::WriteToneWav(folder + "2021.wav", 300, 392));
    QVERIFY(fixtures::WriteMp3Wav(folder + "2023.wav", 400, 440));
    QVERIFY(fixtures::WriteToneWav(folder + "2024.wav", 300, 494));
    QVERIFY(fixtures::WriteToneWav(folder + "2026.wav", 200, 523));
    // Finish shows the opening picture with its caption.
    QVERIFY(fixtures::WriteBytes(folder + "TexImage.dat", QByteArray(64 * 60, ' ')));

    frmTembal& window = w.window;
    PrayerState& state = w.state;
    state.FilesPath = folder;
    FillWeekdayTable(state);
    FillMarkerTables(state);
    state.Mode = Modes::Rosary;
    state.DayIndex = 5;
    state.Steps = {"2021", "2023", "2024", "2026"};
    state.StepCount = 4;
    state.FirstStep = 1;
    state.StepIndex = 1;
    window.show();
    window.Controls().imgBrillo->hide();
    PictureBox* marker = window.Controls().imgBrillo;

    // The marker as each new sound starts: where it stands, or nothing while hidden.
    QList<QPoint> atEachSound;
    quint32 lastDevice = 0;
    QElapsedTimer clock;
    clock.start();
    window.Sequence().cmdComenzar_Click();
    while (state.Running && clock.elapsed() < 20000) {
        if (state.SoundDevice != 0 && state.SoundDevice != lastDevice) {
            lastDevice = state.SoundDevice;
            atEachSound.append(marker->isVisible() ? QPoint(Twips::Left(marker), Twips::Top(marker))
                                                   : QPoint());
        }
        QTest::qWait(10);
    }
    const qint64 took = clock.elapsed();

    QVERIFY2(!state.Running, "the prayer did not finish by itself");
    QVERIFY2(w.doubles.messages.shown.isEmpty(), qPrintable(w.doubles.messages.shown.join('\n')));
    QCOMPARE(
        atEachSound,
        (QList<QPoint>{
            {2670 + 6450, 345 + 6660}, {2835 + 6450, 15 + 6660}, {3015 + 6450, 15 + 6660}, {}}));
    // Each sound was waited for: the four together last 1.2 seconds.
    QVERIFY2(took >= 1200, qPrintable(QString::number(took)));
    QCOMPARE(state.StepIndex, 1);
    QCOMPARE(state.SoundDevice, 0u);
    QVERIFY(!window.Controls().Timer1->isActive());
}

// Today's generated Rosary, every sound a tone of a fifth of a second, prayed at pace 0.85:
// paused on the fifth Hail Mary of the second decade, two steps back, then on to the end.
// The places the bead picture tells go back two beads and on again, no message is shown,
// and the prayer ends with the marker on the last bead and its counters those of a Rosary
// prayed straight through.
void tst_RealSoundPrayer::AWholeRosaryAtASlowerPaceWithTwoStepsBack() {
    const QString content = QStringLiteral(ORVALEN_CONTENT_FOLDER);
    if (content.isEmpty())
        QSKIP("built without the generated content (ORVALEN_CONTENT=OFF)");
    RealSoundWindow w;
    if (!SoundOutputOrSkip(w.sound))
        return;
    QTemporaryDir application;
    QVERIFY(QDir(application.path()).mkdir("Files"));
    const QDir built(content + "/Files");
    const QDir files(application.filePath("Files"));
    for (const QString& name : built.entryList(QDir::Files)) {
        QVERIFY(QFile::copy(built.filePath(name), files.filePath(name)));
        QString error;
        if (name.endsWith(".wav"))
            QVERIFY2(fixtures::ReplaceByTone(files.filePath(name), 200, &error), qPrintable(error));
    }
    w.doubles.clock.now = QDateTime(QDate(2026, 12, 6), QTime(9, 30));  // a Sunday
    QVERIFY(w.window.Load(application.path()));
    QCOMPARE(w.state.Mode, Modes::Rosary);
    w.window.Pace().Slower();
    QCOMPARE(w.window.Pace().Pace(), 0.85);

    const QString pauseAt = QStringLiteral("Decena 2, Avemaría 5");
    QStringList told;
    const auto listen = [&] {
        const QString place = w.window.Controls().imgRos->toolTip();
        if (!place.isEmpty() && (told.isEmpty() || told.last() != place))
            told << place;
    };
    QElapsedTimer clock;
    clock.start();
    w.window.Sequence().cmdComenzar_Click();
    bool stepped = false;
    while (w.state.Running && clock.elapsed() < 600000) {
        listen();
        if (!stepped && !told.isEmpty() && told.last() == pauseAt) {
            stepped = true;
            w.window.Sequence().cmdPausa_Click();
            for (int back = 0; back < 2; ++back) {
                w.window.Sequence().StepToSound(-1);
                listen();
            }
            w.window.Sequence().cmdPausa_Click();
        }
        QTest::qWait(10);
    }
    qInfo("the Rosary took %.1f s", clock.elapsed() / 1000.0);

    QVERIFY2(!w.state.Running, "the prayer did not end within 10 minutes");
    QVERIFY2(w.doubles.messages.shown.isEmpty(), qPrintable(w.doubles.messages.shown.join('\n')));
    QStringList expected;
    for (int decade = 1; decade <= 5; ++decade) {
        expected << QStringLiteral("Decena %1, Padrenuestro").arg(decade);
        for (int bead = 1; bead <= 10; ++bead) {
            expected << QStringLiteral("Decena %1, Avemaría %2").arg(decade).arg(bead);
            if (decade == 2 && bead == 5)
                expected << "Decena 2, Avemaría 4"
                         << "Decena 2, Avemaría 3"
                         << "Decena 2, Avemaría 4"
                         << "Decena 2, Avemaría 5";
        }
    }
    QCOMPARE(told, expected);
    QCOMPARE(w.state.LargeBeadCount, 5);
    QCOMPARE(w.state.SmallBeadCount, 50);
}

QTEST_MAIN(tst_RealSoundPrayer)
#include "tst_RealSoundPrayer.moc"
