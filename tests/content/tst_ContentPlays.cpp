// Every script of the generated Files folder played from its first step to its last
// through the real main window, with the real picture loader and the sounds ended by the
// test: no step may fail, the marker must make exactly the rosary's 5 + 50 moves or the
// fourteen stations, and wherever it stands there must be a bead or a station drawn
// beneath it.
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QtTest>

#include "controls/PictureBox.h"
#include "platform/SystemServices.h"
#include "prayers/PrayerChoice.h"
#include "sequence/Sequencer.h"
#include "sequence/StepScript.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

namespace {

const QString ApplicationFolder = QStringLiteral(ORVALEN_BUILD_DIR);
const QString FilesFolder = ApplicationFolder + QStringLiteral("/Files/");

// 2026-12-06 is a Sunday: day d (1 Sunday ... 7 Saturday) is that date plus d - 1.
QDateTime OnDay(int day) {
    return QDateTime(QDate(2026, 12, 6).addDays(day - 1), QTime(9, 0));
}

// Where the marker stood while a sound played: its centre in the bead or station picture.
struct MarkerStop {
    QPointF centre;
    QString sound;
};

// The real window with the test's doubles, except that pictures are read from the files.
struct Prayer {
    doubles::TestServices doubles;
    platform::QtPictures pictures;
    platform::Services services{doubles.sound,   doubles.messages,    doubles.events,
                                pictures,        doubles.clock,       doubles.process,
                                doubles.display, doubles.instance,    doubles.shell,
                                doubles.folders, doubles.screenSaver, doubles.settings};
    frmTembal window{services};
    PrayerState& state = window.State();
    MainControls& c = window.Controls();
    QList<MarkerStop> stops;
    int soundSteps = 0;

    // Plays the loaded script to its end: each sound is ended as soon as it has started,
    // and the timer's tick is run at once instead of after half a second.
    bool PlayToTheEnd() {
        window.Sequence().cmdComenzar_Click();
        for (int guard = 0; state.Running && guard < 5000; ++guard) {
            if (state.SoundDevice == platform::SoundDevices::NoDevice)
                return false;
            ++soundSteps;
            if (c.imgBrillo->isVisible()) {
                const QRectF marker = c.imgBrillo->geometry();
                stops.append(
                    {marker.center() - QPointF(c.imgRos->geometry().topLeft()) + QPointF(0.5, 0.5),
                     doubles.sound.opened.last()});
            }
            doubles.sound.Finish(state.SoundDevice);
            window.Sequence().Timer1_Timer();
        }
        return !state.Running;
    }
};

int TransparentShare(const QImage& picture) {
    int transparent = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 0)
                ++transparent;
    return 100 * transparent / (picture.width() * picture.height());
}

// The 3 x 3 pixels about the marker's centre all belong to something drawn.
bool DrawnUnder(const QImage& picture, QPointF centre) {
    const QPoint pixel(int(centre.x()), int(centre.y()));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint at = pixel + QPoint(dx, dy);
            if (!picture.rect().contains(at) || qAlpha(picture.pixel(at)) == 0)
                return false;
        }
    return true;
}

}  // namespace

class tst_ContentPlays : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void PlaysEveryStepWithoutAFailure_data();
    void PlaysEveryStepWithoutAFailure();
};

void tst_ContentPlays::initTestCase() {
    QVERIFY2(QFileInfo(FilesFolder + "ros1.gui").isFile(),
             qPrintable(FilesFolder + " holds no content"));
}

void tst_ContentPlays::PlaysEveryStepWithoutAFailure_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("largeMoves");
    QTest::addColumn<int>("smallMoves");
    QTest::addColumn<int>("stationMoves");
    QTest::newRow("Monday, joyful") << 1 << 2 << "ros1.gui"
                                    << "9900.i" << 5 << 50 << 0;
    QTest::newRow("Tuesday, sorrowful") << 1 << 3 << "ros2.gui"
                                        << "9900.i" << 5 << 50 << 0;
    QTest::newRow("Sunday, glorious") << 1 << 1 << "ros3.gui"
                                      << "9900.i" << 5 << 50 << 0;
    QTest::newRow("Thursday, luminous") << 1 << 5 << "ros4.gui"
                                        << "9900.i" << 5 << 50 << 0;
    QTest::newRow("Way of the Cross") << 0 << 6 << "via1.gui"
                                      << "9903.i" << 0 << 0 << 14;
}

void tst_ContentPlays::PlaysEveryStepWithoutAFailure() {
    QFETCH(int, mode);
    QFETCH(int, day);
    QFETCH(QString, script);
    QFETCH(QString, picture);
    QFETCH(int, largeMoves);
    QFETCH(int, smallMoves);
    QFETCH(int, stationMoves);

    Prayer prayer;
    prayer.doubles.clock.now = OnDay(day);
    QVERIFY(prayer.window.Load(ApplicationFolder));
    if (mode == Modes::WayOfTheCross)
        prayer.window.Choice().SelectPrayer(Modes::WayOfTheCross);
    QVERIFY2(prayer.doubles.messages.shown.isEmpty(),
             qPrintable(prayer.doubles.messages.shown.join('\n')));

    // The script the choice loaded is the file of this prayer, whole.
    const StepScript file = ReadStepScript(FilesFolder + script);
    QVERIFY(file.Ok());
    QCOMPARE(prayer.state.Steps, file.steps);
    int soundSteps = 0;
    for (const StepCode& code : file.steps)
        if (code.at(0) == StepKinds::Sound)
            ++soundSteps;

    QVERIFY2(prayer.PlayToTheEnd(), "the prayer did not reach its end");
    QVERIFY2(prayer.doubles.messages.shown.isEmpty(),
             qPrintable(prayer.doubles.messages.shown.join('\n')));
    QCOMPARE(prayer.soundSteps, soundSteps);
    QCOMPARE(prayer.doubles.sound.played.size(), soundSteps);
    for (const QString& sound : prayer.doubles.sound.opened) {
        QFile wav(FilesFolder + sound);
        QVERIFY2(wav.open(QIODevice::ReadOnly), qPrintable(sound));
        const QByteArray head = wav.read(12);
        QVERIFY2(head.startsWith("RIFF") && head.endsWith("WAVE"), qPrintable(sound));
    }

    QCOMPARE(int(prayer.state.LargeBeadCount), largeMoves);
    QCOMPARE(int(prayer.state.SmallBeadCount), smallMoves);
    QCOMPARE(int(prayer.state.StationCount), stationMoves);
    QVERIFY2(!prayer.c.imgBrillo->isVisible(), "the marker is still shown after the prayer");

    // The marker stood on as many places as it made moves, each one drawn in the picture
    // that the window shows beneath it.
    QList<QPointF> places;
    for (const MarkerStop& stop : prayer.stops)
        if (!places.contains(stop.centre))
            places.append(stop.centre);
    QCOMPARE(places.size(), largeMoves + smallMoves + stationMoves);
    QCOMPARE(QFileInfo(prayer.c.imgRos->PictureFile()).fileName(), picture);
    const QImage drawn = prayer.c.imgRos->Picture();
    QCOMPARE(drawn.size(), prayer.c.imgRos->size());
    QVERIFY2(TransparentShare(drawn) > 50, "the picture is no beads or stations on a clear ground");
    for (const MarkerStop& stop : prayer.stops)
        QVERIFY2(DrawnUnder(drawn, stop.centre),
                 qPrintable(QStringLiteral("nothing drawn under the marker at (%1, %2) during %3")
                                .arg(stop.centre.x())
                                .arg(stop.centre.y())
                                .arg(stop.sound)));
}

QTEST_MAIN(tst_ContentPlays)
#include "tst_ContentPlays.moc"
