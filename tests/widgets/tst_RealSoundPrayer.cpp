// A short prayer played from Start to its own Finish with real sounds on the machine's
// sound device, the real 500 ms timer and the real event processing.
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
#include "ui/frmTembal.h"

class tst_RealSoundPrayer : public QObject {
    Q_OBJECT
  private slots:
    void PlaysFromStartToFinishMovingTheMarker();
};

void tst_RealSoundPrayer::PlaysFromStartToFinishMovingTheMarker() {
    platform::QtSoundDevices sound;
    if (sound.OutputCount() < 1) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("no sound output: the sound server is not running");
        QSKIP("no sound output on this machine (start PulseAudio with a null sink)");
    }
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString folder = files.path() + QLatin1Char('/');
    QVERIFY(fixtures::WriteToneWav(folder + "2021.wav", 300, 392));
    QVERIFY(fixtures::WriteMp3Wav(folder + "2023.wav", 400, 440));
    QVERIFY(fixtures::WriteToneWav(folder + "2024.wav", 300, 494));
    QVERIFY(fixtures::WriteToneWav(folder + "2026.wav", 200, 523));
    // Finish shows the opening picture with its caption.
    QVERIFY(fixtures::WriteBytes(folder + "TexImage.dat", QByteArray(64 * 60, ' ')));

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
    frmTembal window(services);
    PrayerState& state = window.State();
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
    QVERIFY2(doubles.messages.shown.isEmpty(), qPrintable(doubles.messages.shown.join('\n')));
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

QTEST_MAIN(tst_RealSoundPrayer)
#include "tst_RealSoundPrayer.moc"
