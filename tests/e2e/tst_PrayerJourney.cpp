// A person's prayer with the built program, on an X server of its own with openbox and a
// sound server, driven with xdotool and watched through screenshots (kept in
// e2e-screenshots/tst_PrayerJourney/ of the build tree): Start, the marker going from bead
// to bead, Pause, Help and back, Continue, Finish; another day and the other prayer;
// minimise and restore; a second copy started meanwhile; Exit, the close picture and the
// close request while a sound plays.
//
// The application folder holds the real scripts, texts and pictures of the build, but every
// sound is replaced by a short tone in the same format (PCM or MPEG Layer-3 in WAV): the
// sounds on which the marker moves last about a second, so that every bead can be seen in
// the screenshots, and the others a fifth of a second, so that the prayer reaches its beads
// soon. (On a PulseAudio null sink the player still reports the end of each sound one to two
// seconds after its start, so the first bead comes some 25 seconds after Start.) The first
// start with its set-up is tst_FirstRun's; here the program is already set up.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "prayers/Tables.h"
#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"
#include "tests/fixtures/WavFixtures.h"
#include "tools/RiffWave.h"

using e2e::ReactTimeoutMs;
using e2e::StartTimeoutMs;

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QString BuiltFiles = QStringLiteral(ORVALEN_BUILD_DIR "/Files");
const QString BuiltHelp = QStringLiteral(ORVALEN_BUILD_DIR "/Help");
const QString MainTitle = QStringLiteral("^(El )?Santo (Dorozav|Zidedivev)");
const QString HelpTitle = QStringLiteral("Introducci.+n y Ayuda");

constexpr int BeadSoundMs = 1000;
constexpr int OtherSoundMs = 200;
// How long the window stays minimised: long enough for the marker to pass a few beads.
constexpr int MinimisedMs = 4000;

int Pixels(int twips) {
    return qRound(twips / 15.0);
}

QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

// Points and regions of the main window, from its layout. The buttons lie in their frame
// at 6600, 360; the day options in theirs at 6600, 3540.
QPoint ButtonCentre(int top) {
    return TwipRect(6600 + 120, 360 + top, 450, 450).center();
}
const QPoint StartButton = ButtonCentre(240);
const QPoint PauseButton = ButtonCentre(780);
const QPoint FinishButton = ButtonCentre(1290);
const QPoint HelpButton = ButtonCentre(1800);
const QPoint ExitButton = ButtonCentre(2310);
const QRect Buttons = TwipRect(6600, 360, 675, 2985);
const QRect Days = TwipRect(6600, 3540, 615, 2325);
QPoint DayOption(int dayTop) {
    return TwipRect(6600 + 120, 3540 + dayTop, 195, 195).center();
}
const QPoint Monday = DayOption(540);
const QPoint Thursday = DayOption(1320);
const QPoint RosaryOption = TwipRect(3480, 7800, 2865, 405).center();
const QPoint StationsOption = TwipRect(420, 7800, 2865, 405).center();
const QRect Picture = TwipRect(7320 + 120, 360 + 240, 4065, 5295);
const QRect BeadPicture = TwipRect(6660, 6660, 5025, 1575);
// The title text: the prayer, the date and the day's mysteries.
const QRect Title = TwipRect(330, 30, 7185, 255);
const QPoint MinimisePicture(11100 / 15 + 8, 30 / 15 + 8);
const QPoint ClosePicture(11700 / 15 + 8, 30 / 15 + 8);

// The marker's origin over the bead picture and its size, in twips.
constexpr int BeadTop = 6660;
constexpr int BeadLeft = 6450;
constexpr int BeadMarker = 135;

bool SameRegion(const QImage& a, const QImage& b, const QRect& region) {
    return e2e::DifferingPixels(a, b, region) == 0;
}

}  // namespace

class tst_PrayerJourney : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void PraysBeadByBeadWithPauseHelpAndFinish();
    void ChangesTheDayAndThePrayer();
    void MinimisesRestoresAndHandsOverToASecondCopyWhilePraying();
    void EndsWhileASoundPlays_data();
    void EndsWhileASoundPlays();

  private:
    // The program started and its main window shown, moved into view and settled; *idle
    // is its picture then.
    std::unique_ptr<e2e::Program> StartSettled(QString* window, QImage* idle);
    // Waits for a region of the window to differ from the same region of `before`; the
    // window then, once still, or a null image.
    QImage WaitForChange(const QString& window, const QImage& before, const QRect& region) const;
    // The bead the marker is on in a picture of the main window, as an index into
    // beads_, or -1 when it is on none.
    int MarkerBead(const QImage& shot) const;
    // Waits for the marker to be on a bead other than `from` (-1: any); that bead, or -2 at
    // the timeout.
    int WaitForMarkerToLeave(const QString& window, int from, int timeoutMs) const;
    QString BeadName(int bead) const;

    e2e::Desktop desktop_{QStringLiteral("tst_PrayerJourney")};
    // The marker's places over the bead picture, in pixels of the window: the 5 large beads
    // first, then the 50 small ones.
    QList<QRect> beads_;
    // The beads in the order Monday's Rosary moves the marker onto them.
    QList<int> prayedBeads_;
    // The idle main window on Monday, the marker hidden.
    QImage idle_;
};

void tst_PrayerJourney::initTestCase() {
    QVERIFY(QFile::exists(Program));
    QVERIFY2(QFile::exists(BuiltFiles + "/ros1.gui"), "the build has no Files folder");
    REQUIRE_TOOL("xdotool", "xdotool");
    REQUIRE_TOOL("xprop", "x11-utils");
    REQUIRE_TOOL("import", "imagemagick");
    REQUIRE_TOOL("pactl", "pulseaudio-utils");
    REQUIRE_TOOL("lame", "lame");
    E2E_START_DESKTOP(desktop_, QSize(1024, 768), true);

    QVERIFY2(desktop_.MakeApplicationFolder(Program), qPrintable(desktop_.Error()));
    QVERIFY2(desktop_.CopyFolder(BuiltFiles, "Files"), qPrintable(desktop_.Error()));
    QVERIFY2(desktop_.CopyFolder(BuiltHelp, "Help"), qPrintable(desktop_.Error()));
    const QDir files(desktop_.ApplicationFolder() + "/Files");
    const QStringList beadSounds{"2021.wav", "2022.wav", "2023.wav", "2024.wav"};
    for (const QString& sound : files.entryList({"*.wav"})) {
        QString error;
        QVERIFY2(fixtures::ReplaceByTone(files.filePath(sound),
                                         beadSounds.contains(sound) ? BeadSoundMs : OtherSoundMs,
                                         &error),
                 qPrintable(sound + ": " + error));
    }

    MarkerTables tables;
    FillMarkerTables(tables);
    for (const auto* row : {tables.LargeBeadPos.data(), tables.SmallBeadPos.data()}) {
        const int count = row == tables.LargeBeadPos.data() ? 5 : 50;
        for (int k = 0; k < count; ++k)
            beads_.append(
                TwipRect(row[k].left + BeadLeft, row[k].top + BeadTop, BeadMarker, BeadMarker));
    }
    // Monday prays the joyful mysteries, script 1.
    const QByteArray script = fixtures::ReadBytes(files.filePath("ros1.gui"));
    int large = 0, small = 0;
    for (int at = 0; at + 4 <= script.size(); at += 4) {
        const QByteArray code = script.mid(at, 4);
        if (code == "2021" || code == "2022")
            prayedBeads_.append(large++);
        else if (code == "2023" || code == "2024")
            prayedBeads_.append(5 + small++);
    }
    QCOMPARE(prayedBeads_.size(), 55);
}

std::unique_ptr<e2e::Program> tst_PrayerJourney::StartSettled(QString* window, QImage* idle) {
    std::unique_ptr<e2e::Program> program = desktop_.StartProgram();
    if (!program->waitForStarted(10000))
        return program;
    *window = desktop_.WaitForWindow(MainTitle, StartTimeoutMs);
    if (window->isEmpty())
        return program;
    desktop_.MoveWindow(*window, QPoint(100, 50));
    *idle = desktop_.WaitUntilStill(*window, 1000, StartTimeoutMs);
    return program;
}

QImage tst_PrayerJourney::WaitForChange(const QString& window, const QImage& before,
                                        const QRect& region) const {
    const bool changed = e2e::WaitFor(
        [&] {
            const QImage shot = desktop_.Screenshot(window);
            return shot.size() == before.size() && !SameRegion(shot, before, region);
        },
        ReactTimeoutMs);
    return changed ? desktop_.WaitUntilStill(window, 500, ReactTimeoutMs) : QImage();
}

int tst_PrayerJourney::MarkerBead(const QImage& shot) const {
    int best = -1, bestDiffering = 0;
    for (int bead = 0; bead < beads_.size(); ++bead) {
        const int differing = e2e::DifferingPixels(shot, idle_, beads_[bead]);
        if (differing > bestDiffering) {
            best = bead;
            bestDiffering = differing;
        }
    }
    // The marker shines through the translucent heart of its bead: a few pixels at least.
    return bestDiffering >= 4 ? best : -1;
}

int tst_PrayerJourney::WaitForMarkerToLeave(const QString& window, int from, int timeoutMs) const {
    int bead = -2;
    e2e::WaitFor(
        [&] {
            const QImage shot = desktop_.Screenshot(window);
            if (shot.size() != idle_.size())
                return false;
            const int now = MarkerBead(shot);
            if (now < 0 || now == from)
                return false;
            bead = now;
            return true;
        },
        timeoutMs, 50);
    return bead;
}

QString tst_PrayerJourney::BeadName(int bead) const {
    if (bead < 0)
        return QStringLiteral("none");
    return bead < 5 ? QStringLiteral("large %1").arg(bead + 1)
                    : QStringLiteral("small %1").arg(bead - 4);
}

void tst_PrayerJourney::PraysBeadByBeadWithPauseHelpAndFinish() {
    QString window;
    const std::unique_ptr<e2e::Program> program = StartSettled(&window, &idle_);
    QVERIFY2(!window.isEmpty(), qPrintable("no main window; output: " + program->Output()));
    // Monday's Rosary, whose beads initTestCase has listed.
    desktop_.Click(window, Monday);
    idle_ = desktop_.WaitUntilStill(window, 1000, StartTimeoutMs);
    QVERIFY2(!idle_.isNull(), "the window did not settle after the choice of Monday");
    idle_.save(desktop_.ScreenshotFolder() + "/01-idle-monday.png");
    QCOMPARE(MarkerBead(idle_), -1);

    // Start: the marker goes onto the beads one by one, in the order of the script.
    desktop_.Click(window, StartButton);
    QList<int> seen;
    const int watched = 7;
    while (seen.size() < watched) {
        const int bead =
            WaitForMarkerToLeave(window, seen.isEmpty() ? -1 : seen.last(), StartTimeoutMs);
        QVERIFY2(bead >= 0,
                 qPrintable(QStringLiteral("the marker stopped after %1 beads").arg(seen.size())));
        seen.append(bead);
        if (seen.size() == 1)
            desktop_.SaveScreenshot("02-praying-first-bead", window);
    }
    QStringList seenNames, expectedNames;
    for (int k = 0; k < watched; ++k) {
        seenNames.append(BeadName(seen[k]));
        expectedNames.append(BeadName(prayedBeads_[k]));
    }
    QCOMPARE(seenNames, expectedNames);
    const QImage praying = desktop_.SaveScreenshot("03-praying", window);

    // While it prays, the choices of day and prayer are closed: clicks on them change
    // nothing.
    desktop_.Click(window, Thursday);
    desktop_.Click(window, StationsOption);
    QTest::qWait(1000);
    const QImage afterChoices = desktop_.Screenshot(window);
    for (const QRect& region : {Title, Days, Picture})
        QVERIFY2(SameRegion(afterChoices, praying, region),
                 qPrintable(QStringLiteral("a choice changed the window at %1,%2 while praying")
                                .arg(region.x())
                                .arg(region.y())));

    // Pause: the marker stays where it is, and the sound is stopped.
    desktop_.Click(window, PauseButton);
    QVERIFY2(e2e::WaitFor([&] { return desktop_.SinkInputsOf(program->processId()) == 0; },
                          ReactTimeoutMs),
             "a sound still plays after Pause");
    const QImage paused = desktop_.SaveScreenshot("04-paused", window);
    const int markerWhenPaused = MarkerBead(paused);
    QTest::qWait(3 * BeadSoundMs);
    QVERIFY2(prayedBeads_.indexOf(markerWhenPaused) >= watched - 1,
             qPrintable("paused on " + BeadName(markerWhenPaused)));
    QCOMPARE(BeadName(MarkerBead(desktop_.Screenshot(window))), BeadName(markerWhenPaused));
    QVERIFY2(!SameRegion(paused, praying, Buttons), "Pause did not change the buttons");

    // Help while paused takes the main window's place; its close picture brings the main
    // window back as it was left, where it was left.
    const QPoint placeBeforeHelp = desktop_.Position(window);
    desktop_.Click(window, HelpButton);
    const QString help = desktop_.WaitForWindow(HelpTitle, StartTimeoutMs);
    QVERIFY2(!help.isEmpty(), "the help window did not appear");
    QVERIFY2(desktop_.WaitUntilHidden(window, ReactTimeoutMs), "the main window stayed");
    desktop_.SaveScreenshot("05-help", help);
    desktop_.Click(help, ClosePicture);
    QVERIFY2(desktop_.WaitUntilHidden(help, ReactTimeoutMs), "the help window stayed");
    QVERIFY2(!desktop_.WaitForWindow(MainTitle, ReactTimeoutMs).isEmpty(),
             "the main window did not come back");
    QTest::qWait(500);
    const QImage back = desktop_.SaveScreenshot("06-back-from-help", window);
    QCOMPARE(BeadName(MarkerBead(back)), BeadName(markerWhenPaused));
    QVERIFY2(SameRegion(back, paused, Buttons), "the buttons changed behind Help");
    QCOMPARE(desktop_.Position(window), placeBeforeHelp);

    // Continue: the interrupted sound again from its start, the marker staying on its bead
    // while it plays, then the next bead. Continue changes the buttons and plays the sound in
    // one go, so the first picture with the running buttons shows where that sound left the
    // marker.
    desktop_.Click(window, PauseButton);
    QImage continued;
    QVERIFY2(e2e::WaitFor(
                 [&] {
                     continued = desktop_.Screenshot(window);
                     return continued.size() == back.size() &&
                            !SameRegion(continued, back, Buttons);
                 },
                 ReactTimeoutMs),
             "Continue did not change the buttons");
    QCOMPARE(BeadName(MarkerBead(continued)), BeadName(markerWhenPaused));
    QVERIFY2(e2e::WaitFor([&] { return desktop_.SinkInputsOf(program->processId()) > 0; },
                          ReactTimeoutMs),
             "no sound after Continue");
    const int next = WaitForMarkerToLeave(window, markerWhenPaused, StartTimeoutMs);
    QCOMPARE(BeadName(next), BeadName(prayedBeads_[prayedBeads_.indexOf(markerWhenPaused) + 1]));
    desktop_.SaveScreenshot("07-continued", window);

    // Finish: the idle window of before, the marker hidden, no sound.
    desktop_.Click(window, FinishButton);
    QVERIFY2(e2e::WaitFor(
                 [&] {
                     const QImage shot = desktop_.Screenshot(window);
                     return shot.size() == idle_.size() && SameRegion(shot, idle_, Buttons);
                 },
                 ReactTimeoutMs),
             "the idle buttons did not come back after Finish");
    const QImage finished = desktop_.SaveScreenshot("08-finished", window);
    QCOMPARE(BeadName(MarkerBead(finished)), BeadName(-1));
    QVERIFY2(SameRegion(finished, idle_, Picture), "not the opening picture after Finish");
    QVERIFY2(e2e::WaitFor([&] { return desktop_.SinkInputsOf(program->processId()) == 0; },
                          ReactTimeoutMs),
             "a sound still plays after Finish");
    QCOMPARE(program->state(), QProcess::Running);
}

void tst_PrayerJourney::ChangesTheDayAndThePrayer() {
    QString window;
    QImage today;
    const std::unique_ptr<e2e::Program> program = StartSettled(&window, &today);
    QVERIFY2(!window.isEmpty(), qPrintable("no main window; output: " + program->Output()));
    QVERIFY2(!today.isNull(), "the window did not settle after the start");
    today.save(desktop_.ScreenshotFolder() + "/11-today.png");

    // Another day: its mysteries in the title, its opening picture, the same rosary.
    const bool thursdayToday = QDate::currentDate().dayOfWeek() == Qt::Thursday;
    desktop_.Click(window, thursdayToday ? Monday : Thursday);
    const QImage otherDay = WaitForChange(window, today, Title);
    QVERIFY2(!otherDay.isNull(), "the title did not change with the day");
    otherDay.save(desktop_.ScreenshotFolder() + "/12-other-day.png");
    QVERIFY2(!SameRegion(otherDay, today, Picture), "the other day shows today's picture");
    QVERIFY2(!SameRegion(otherDay, today, Days), "the day options did not change");
    QVERIFY2(SameRegion(otherDay, today, BeadPicture), "the rosary changed with the day");

    // The other prayer: the stations in place of the rosary, and its own picture.
    desktop_.Click(window, StationsOption);
    const QImage stations = WaitForChange(window, otherDay, BeadPicture);
    QVERIFY2(!stations.isNull(), "no stations in place of the rosary");
    stations.save(desktop_.ScreenshotFolder() + "/13-way-of-the-cross.png");
    QVERIFY2(!SameRegion(stations, otherDay, Picture),
             "the Way of the Cross shows the Rosary's picture");
    QVERIFY2(!SameRegion(stations, otherDay, Title), "the title did not change with the prayer");

    // And back: a choice of prayer returns to today, so the window is as it was at the start.
    desktop_.Click(window, RosaryOption);
    const QImage rosary = WaitForChange(window, stations, BeadPicture);
    QVERIFY2(!rosary.isNull(), "the rosary did not come back");
    rosary.save(desktop_.ScreenshotFolder() + "/14-rosary-today.png");
    const struct {
        QRect region;
        const char* name;
    } regions[] = {{Title, "title"},
                   {Picture, "picture"},
                   {BeadPicture, "rosary"},
                   {Buttons, "buttons"},
                   {Days, "day options"}};
    for (const auto& [region, name] : regions)
        QVERIFY2(SameRegion(rosary, today, region),
                 qPrintable(QStringLiteral("the %1 is not today's again").arg(name)));
    QCOMPARE(program->state(), QProcess::Running);
}

void tst_PrayerJourney::MinimisesRestoresAndHandsOverToASecondCopyWhilePraying() {
    QString window;
    QImage idle;
    const std::unique_ptr<e2e::Program> program = StartSettled(&window, &idle);
    QVERIFY2(!window.isEmpty(), qPrintable("no main window; output: " + program->Output()));
    QVERIFY2(!idle.isNull(), "the window did not settle after the start");
    // The marker's bead, read while the window is shown, says how far the prayer has got:
    // the tones are short, so a few seconds take it over several beads.
    idle_ = idle;
    desktop_.Click(window, StartButton);
    const int firstBead = WaitForMarkerToLeave(window, -1, StartTimeoutMs);
    QVERIFY2(firstBead >= 0, "the marker reached no bead after Start");

    // Minimised by its picture while praying: the prayer goes on; restored as from a task
    // bar, the window shows it.
    desktop_.Click(window, MinimisePicture);
    QVERIFY2(desktop_.WaitUntilHidden(window, ReactTimeoutMs), "the window was not minimised");
    QTest::qWait(MinimisedMs);
    desktop_.Activate(window);
    QVERIFY2(!desktop_.WaitForWindow(MainTitle, ReactTimeoutMs).isEmpty(),
             "the window did not come back");
    const QImage restored = desktop_.WaitUntilStill(window, 300, ReactTimeoutMs);
    restored.save(desktop_.ScreenshotFolder() + "/21-restored.png");
    QVERIFY2(!SameRegion(restored, idle, Buttons), "the restored window is not praying");
    const int restoredBead = MarkerBead(restored);
    QVERIFY2(restoredBead >= 0 && restoredBead != firstBead,
             qPrintable("the prayer stopped while minimised: the marker is on " +
                        BeadName(restoredBead) + ", as on " + BeadName(firstBead)));

    // A second copy, started while the first prays minimised, brings the first forward and
    // ends; the first prays on.
    desktop_.Minimise(window);
    QVERIFY2(desktop_.WaitUntilHidden(window, ReactTimeoutMs), "the window was not minimised");
    const std::unique_ptr<e2e::Program> second = desktop_.StartProgram();
    QVERIFY(second->waitForStarted(10000));
    QVERIFY2(second->waitForFinished(StartTimeoutMs), "the second copy did not end");
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(!desktop_.WaitForWindow(MainTitle, ReactTimeoutMs).isEmpty(),
             "the first copy's window did not come forward");
    QVERIFY2(e2e::WaitFor([&] { return desktop_.ActiveWindow() == window; }, ReactTimeoutMs),
             qPrintable("the active window is " + desktop_.ActiveWindow()));
    desktop_.SaveScreenshot("22-brought-forward", window);
    QVERIFY2(
        WaitForMarkerToLeave(window, MarkerBead(desktop_.Screenshot(window)), StartTimeoutMs) >= 0,
        "the first copy stopped praying");
}

void tst_PrayerJourney::EndsWhileASoundPlays_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "exit";
    QTest::newRow("close picture") << "close";
    // Alt+F4 to the window manager, which asks the window to close.
    QTest::newRow("close request") << "request";
}

// The program ends well, and its sound with it.
void tst_PrayerJourney::EndsWhileASoundPlays() {
    QFETCH(QString, how);
    QString window;
    QImage idle;
    const std::unique_ptr<e2e::Program> program = StartSettled(&window, &idle);
    QVERIFY2(!window.isEmpty(), qPrintable("no main window; output: " + program->Output()));
    const qint64 pid = program->processId();
    desktop_.Click(window, StartButton);
    QVERIFY2(e2e::WaitFor([&] { return desktop_.SinkInputsOf(pid) > 0; }, StartTimeoutMs),
             "no sound plays after Start");
    if (how == "exit")
        desktop_.Click(window, ExitButton);
    else if (how == "close")
        desktop_.Click(window, ClosePicture);
    else
        desktop_.Key(window, "alt+F4");
    QVERIFY2(program->waitForFinished(ReactTimeoutMs),
             qPrintable("the program did not end; output: " + program->Output()));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    // The server drops the streams of a client that has gone; none may be left.
    QVERIFY2(e2e::WaitFor([&] { return desktop_.SinkInputsOf(pid) == 0; }, ReactTimeoutMs),
             "a sound of the ended program still plays");
}

QTEST_GUILESS_MAIN(tst_PrayerJourney)
#include "tst_PrayerJourney.moc"
