// The sound server lost in the middle of a Rosary, with the built program on an X server of
// its own and a PulseAudio of the test's own, which the test kills (SIGKILL) and starts
// again on the same socket. The program must say once that a sound failed, and then wait
// for the person: the marker stays on its bead and the window does not change, the program
// neither crashes nor hangs. With the server back, Finish and Start pray again, with sound.
//
// The application folder holds the real scripts, texts and pictures of the build; its sounds
// are tones in the same format: 4 seconds on the beads, so that the kill lands inside a
// sound, and a fifth of a second elsewhere, so that the prayer soon reaches its first bead.
// The place of the marker is read from screenshots (kept in
// e2e-screenshots/tst_SoundServerLoss/ of the build tree); the messages from the program's
// standard error, where each message box also writes its text.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "prayers/Tables.h"
#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"
#include "tests/fixtures/WavFixtures.h"
#include "tools/RiffWave.h"

using e2e::ReactTimeoutMs;
using e2e::StartTimeoutMs;
using e2e::WaitTimeoutMs;

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QString BuiltFiles = QStringLiteral(ORVALEN_BUILD_DIR "/Files");
const QString BuiltHelp = QStringLiteral(ORVALEN_BUILD_DIR "/Help");
const QRegularExpression MainTitle(QStringLiteral("^(El )?Santo (Dorozav|Zidedivev)"));
const QRegularExpression MessageTitle(QStringLiteral("^Orvalen$"));

const QString SoundMessage = QStringLiteral(
    "Se ha producido un error al leer un archivo de sonido para el seguimiento del Santo "
    "Dorozav. Este error no impedirá que el programa siga funcionando, pero un archivo de "
    "sonido falta o está corrupto.");

constexpr int BeadSoundMs = 4000;
constexpr int OtherSoundMs = 200;
// How long the program is watched after the message for a step that runs on.
constexpr int WatchedMs = 8000;

int Pixels(int twips) {
    return qRound(twips / 15.0);
}

QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

// The buttons' frame of the main window, from its layout.
const QRect Buttons = TwipRect(6600, 360, 675, 2985);

// The marker's origin over the bead picture and its size, in twips.
constexpr int BeadTop = 6660;
constexpr int BeadLeft = 6450;
constexpr int BeadMarker = 135;

}  // namespace

class tst_SoundServerLoss : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void SaysSoFailedAndWaitsThenPraysAgain_data();
    void SaysSoFailedAndWaitsThenPraysAgain();

  private:
    // The bead the marker is on in a picture of the main window, as an index into beads_
    // (0 to 4 the large beads, then the small ones), or -1 when it is on none.
    int MarkerBead(const QImage& shot) const;
    int MarkerBead(const QString& window) const;
    // The id of the visible message box, or empty.
    QString MessageBox() const;
    QString BeadName(int bead) const;

    e2e::Desktop desktop_{QStringLiteral("tst_SoundServerLoss")};
    QList<QRect> beads_;
    // The idle main window on Monday, the marker hidden.
    QImage idle_;
};

void tst_SoundServerLoss::initTestCase() {
    QVERIFY(QFile::exists(Program));
    QVERIFY2(QFile::exists(BuiltFiles + "/ros1.gui"), "the build has no Files folder");
    REQUIRE_TOOL("Xvfb", "xvfb");
    REQUIRE_TOOL("xdotool", "xdotool");
    REQUIRE_TOOL("import", "imagemagick");
    REQUIRE_TOOL("pactl", "pulseaudio-utils");
    REQUIRE_TOOL("pulseaudio", "pulseaudio");
    REQUIRE_TOOL("lame", "lame");
    QVERIFY2(desktop_.StartDisplay(QSize(1024, 768), false), qPrintable(desktop_.Error()));
    if (!desktop_.StartOwnSoundServer())
        E2E_FAIL_OR_SKIP(desktop_.Error());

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
    for (const MarkerPos& place : tables.LargeBeadPos)
        beads_.append(TwipRect(place.left + BeadLeft, place.top + BeadTop, BeadMarker, BeadMarker));
    for (const MarkerPos& place : tables.SmallBeadPos)
        beads_.append(TwipRect(place.left + BeadLeft, place.top + BeadTop, BeadMarker, BeadMarker));
    QCOMPARE(beads_.size(), 55);
    // Monday's Rosary (ros1.gui) moves the marker onto the first large bead, then the first
    // small one.
    const QByteArray script = fixtures::ReadBytes(files.filePath("ros1.gui"));
    const QList<QByteArray> beadCodes{"2021", "2022", "2023", "2024"};
    QStringList beadSteps;
    for (int at = 0; at + 4 <= script.size() && beadSteps.size() < 2; at += 4)
        if (beadCodes.contains(script.mid(at, 4)))
            beadSteps.append(QString::fromLatin1(script.mid(at, 4)));
    QCOMPARE(beadSteps, (QStringList{"2021", "2023"}));
}

void tst_SoundServerLoss::init() {
    // The row before may have left it killed.
    QVERIFY2(desktop_.StartOwnSoundServer(), qPrintable(desktop_.Error()));
}

int tst_SoundServerLoss::MarkerBead(const QImage& shot) const {
    if (shot.size() != idle_.size())
        return -1;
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

int tst_SoundServerLoss::MarkerBead(const QString& window) const {
    return MarkerBead(desktop_.Screenshot(window));
}

QString tst_SoundServerLoss::MessageBox() const {
    for (const e2e::Window& window : desktop_.VisibleWindows())
        if (MessageTitle.match(window.title).hasMatch())
            return window.id;
    return QString();
}

QString tst_SoundServerLoss::BeadName(int bead) const {
    if (bead < 0)
        return QStringLiteral("none");
    return bead < 5 ? QStringLiteral("large %1").arg(bead + 1)
                    : QStringLiteral("small %1").arg(bead - 4);
}

void tst_SoundServerLoss::SaysSoFailedAndWaitsThenPraysAgain_data() {
    QTest::addColumn<bool>("paused");
    QTest::newRow("killed while a sound plays") << false;
    QTest::newRow("killed while paused, then Continue") << true;
}

void tst_SoundServerLoss::SaysSoFailedAndWaitsThenPraysAgain() {
    QFETCH(bool, paused);
    const QString step = paused ? QStringLiteral("paused-") : QStringLiteral("playing-");
    const std::unique_ptr<e2e::Program> program = desktop_.StartProgram();
    QVERIFY2(program->waitForStarted(10000), qPrintable(program->errorString()));
    const qint64 pid = program->processId();
    QString missing;
    const QString window = desktop_.WaitForProgramWindow(MainTitle, *program, &missing);
    QVERIFY2(!window.isEmpty(), qPrintable(missing));
    // The pointer away from the window, where it shows no tooltip.
    desktop_.Xdotool({"mousemove", "1020", "760"});
    // Monday (Lunes), the Rosary whose beads initTestCase has checked.
    desktop_.Key(window, "l");
    idle_ = desktop_.WaitUntilStill(window, 1000, StartTimeoutMs);
    QVERIFY2(!idle_.isNull(), "the window did not settle after the choice of Monday");
    idle_.save(desktop_.ScreenshotFolder() + "/" + step + "01-idle.png");
    const auto onFirstBeadWithSound = [&] {
        return MarkerBead(window) == 0 && desktop_.SinkInputsOf(pid) > 0;
    };

    // Start; the first large bead's sound plays.
    desktop_.Key(window, "space");
    QVERIFY2(e2e::WaitFor(onFirstBeadWithSound, WaitTimeoutMs),
             qPrintable("the prayer did not reach its first bead with sound; the marker is on " +
                        BeadName(MarkerBead(window))));
    const QImage praying = desktop_.SaveScreenshot(step + "02-first-bead", window);
    if (paused) {
        // Pause shows Continue in its place. (The program's stream to the server may stay
        // open, silent, for a while after a sound.)
        desktop_.Key(window, "space");
        QVERIFY2(e2e::WaitFor(
                     [&] {
                         const QImage shot = desktop_.Screenshot(window);
                         return shot.size() == praying.size() &&
                                e2e::DifferingPixels(shot, praying, Buttons) != 0;
                     },
                     ReactTimeoutMs),
                 "Pause did not change the buttons");
    }
    QVERIFY2(desktop_.KillOwnSoundServer(), "the sound server did not die");
    if (paused) {
        // Some time for the program to notice the loss while nothing plays; then Continue
        // plays the bead's sound again, while the server is still away.
        QTest::qWait(1000);
        desktop_.Key(window, "space");
    }

    // The message comes, while the marker stays on its bead.
    QString message;
    int bead = 0;
    e2e::WaitFor(
        [&] {
            message = MessageBox();
            if (!message.isEmpty())
                return true;
            bead = MarkerBead(window);
            return bead != 0 || program->state() != QProcess::Running;
        },
        WaitTimeoutMs);
    QVERIFY2(program->state() == QProcess::Running,
             qPrintable("the program ended when the server was lost: " + program->Output()));
    QVERIFY2(!message.isEmpty(),
             qPrintable("no message after the loss of the server; the marker went on to " +
                        BeadName(bead) +
                        "; messages: " + e2e::MessagesIn(program->Output()).join(" / ")));
    // The server comes back at once, as a desktop restarts its sound server. Qt 6.4's
    // PulseAudio layer tries once to connect again, three seconds after it lost the
    // server: a server away for longer is heard again only after the program restarts.
    QVERIFY2(desktop_.StartOwnSoundServer(), qPrintable(desktop_.Error()));
    desktop_.SaveScreenshot(step + "03-message");
    QCOMPARE(e2e::MessagesIn(program->Output()), QStringList{SoundMessage});
    desktop_.Key(message, "Return");
    QVERIFY2(desktop_.WaitUntilHidden(message, ReactTimeoutMs), "the message box stayed");

    // Then nothing goes on by itself: no step changes the window, no message comes again,
    // the marker stays where it was.
    const QImage waiting = desktop_.WaitUntilStill(window, 1000, ReactTimeoutMs);
    QVERIFY2(!waiting.isNull(), "the window kept changing after the message");
    waiting.save(desktop_.ScreenshotFolder() + "/" + step + "04-waiting.png");
    QCOMPARE(BeadName(MarkerBead(waiting)), BeadName(0));
    QElapsedTimer watched;
    for (watched.start(); watched.elapsed() < WatchedMs; QTest::qWait(250)) {
        const QImage now = desktop_.Screenshot(window);
        QVERIFY2(program->state() == QProcess::Running,
                 qPrintable("the program ended while waiting: " + program->Output()));
        if (now.size() != waiting.size() || e2e::DifferingPixels(now, waiting, now.rect()) != 0) {
            now.save(desktop_.ScreenshotFolder() + "/" + step + "05-changed.png");
            QFAIL(qPrintable(QStringLiteral("the window changed %1 ms after the message; the "
                                            "marker is on %2; messages: %3")
                                 .arg(watched.elapsed())
                                 .arg(BeadName(MarkerBead(now)))
                                 .arg(e2e::MessagesIn(program->Output()).join(" / "))));
        }
        QVERIFY2(MessageBox().isEmpty(), "another message after the first");
    }
    QCOMPARE(e2e::MessagesIn(program->Output()), QStringList{SoundMessage});

    // With the server back, Finish answers and gives the idle window, Start prays again
    // with sound on the new server, from bead to bead.
    desktop_.Key(window, "Escape");
    QVERIFY2(e2e::WaitFor(
                 [&] {
                     const QImage shot = desktop_.Screenshot(window);
                     return MarkerBead(shot) == -1 && shot.size() == idle_.size() &&
                            e2e::DifferingPixels(shot, idle_, Buttons) == 0;
                 },
                 ReactTimeoutMs),
             "Finish did not give the idle window back");
    desktop_.Key(window, "space");
    QString again;
    e2e::WaitFor(
        [&] {
            again = MessageBox();
            return !again.isEmpty() || onFirstBeadWithSound();
        },
        WaitTimeoutMs);
    if (!again.isEmpty()) {
        desktop_.SaveScreenshot(step + "06-message-again");
        desktop_.Key(again, "Return");
        QFAIL(qPrintable("a sound failed again after the server came back; the marker is on " +
                         BeadName(MarkerBead(window)) +
                         "; messages: " + e2e::MessagesIn(program->Output()).join(" / ")));
    }
    QVERIFY2(onFirstBeadWithSound(),
             qPrintable("no sound on the first bead after the server came back; the marker is "
                        "on " +
                        BeadName(MarkerBead(window)) +
                        "; messages: " + e2e::MessagesIn(program->Output()).join(" / ")));
    desktop_.SaveScreenshot(step + "06-praying-again", window);
    QVERIFY2(e2e::WaitFor([&] { return MarkerBead(window) == 5; }, StartTimeoutMs),
             qPrintable("the marker did not go on to the first small bead; it is on " +
                        BeadName(MarkerBead(window))));
    QCOMPARE(e2e::MessagesIn(program->Output()), QStringList{SoundMessage});

    desktop_.Key(window, "ctrl+q");
    QVERIFY2(program->WaitForEnd(ReactTimeoutMs), "Exit did not end the program");
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_SoundServerLoss)
#include "tst_SoundServerLoss.moc"
