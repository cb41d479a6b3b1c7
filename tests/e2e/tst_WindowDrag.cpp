// The built program on an X server of its own with a window manager (openbox): the window
// is dragged by its title strip and by its title text with the left button and follows the
// pointer until the button is released; dragged with the right button it stays. Then help
// opens in place of the main window and its close picture brings the main window back, and
// the main window's close picture ends the program. The pointer is driven with xdotool. And
// what the person chose with the keys outlives the program: the pace of the speech set in
// one run is the pace of the next.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QtTest>

#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"

using e2e::StartTimeoutMs;

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QString HelpFolder = QStringLiteral(ORVALEN_HELP_FOLDER);

const QRegularExpression MainTitle(QStringLiteral("^Santo Dorozav"));

}  // namespace

class tst_WindowDrag : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void DragsWithTheLeftButtonOnlyAndClosesByItsPictures();
    void ASecondCopyBringsTheFirstBackAndEnds();
    void ASecondCopyBringsOpenHelpBackAndLeavesTheMainWindowHidden();
    void ThePaceIsKeptForTheNextStart();

  private:
    void MakeApplicationFolder();

    e2e::Desktop desktop_{QStringLiteral("tst_WindowDrag")};
};

void tst_WindowDrag::initTestCase() {
    QVERIFY(QFile::exists(Program));
    REQUIRE_TOOL("xdotool", "xdotool");
    REQUIRE_TOOL("xprop", "x11-utils");
    E2E_START_DESKTOP(desktop_, QSize(1280, 1024), true);
    MakeApplicationFolder();
}

// The program copied into a folder of its own, with a small Files folder that lets it open
// quietly (the scripts, the caption file, the colour table, the marker pictures and the
// opening pictures of every day) and the built Help folder.
void tst_WindowDrag::MakeApplicationFolder() {
    QVERIFY2(desktop_.MakeApplicationFolder(Program), qPrintable(desktop_.Error()));
    const QDir folder(desktop_.ApplicationFolder());
    QVERIFY(folder.mkpath("Files"));
    const QString files = folder.filePath("Files") + "/";
    for (int n = 1; n <= 4; ++n)
        QVERIFY(fixtures::WriteBytes(files + QStringLiteral("ros%1.gui").arg(n),
                                     "000" + QByteArray::number(n)));
    QVERIFY(fixtures::WriteBytes(files + "via1.gui", "0100"));
    QVERIFY(fixtures::WriteBytes(files + "TexImage.dat", QByteArray(64 * 200, ' ')));
    QVERIFY(fixtures::WriteBytes(files + "coltex.txt",
                                 QByteArray("FFFFFF00FFFF").repeated(4) + "C0C0C0"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(204, 168, 82));
    for (const char* name :
         {"9900", "9901", "0025", "0026", "0027", "0028", "0029", "0030", "0059"})
        QVERIFY(picture.save(files + name + ".i", "PNG"));
    QVERIFY2(desktop_.CopyFolder(HelpFolder, "Help"), qPrintable(desktop_.Error()));
}

void tst_WindowDrag::DragsWithTheLeftButtonOnlyAndClosesByItsPictures() {
    const std::unique_ptr<e2e::Program> started = desktop_.StartProgram();
    e2e::Program& program = *started;
    QVERIFY(program.waitForStarted(10000));

    QString missing;
    const QString window = desktop_.WaitForProgramWindow(MainTitle, program, &missing);
    QVERIFY2(!window.isEmpty(), qPrintable(missing));
    QCOMPARE(desktop_.WindowPid(window), program.processId());
    // It opened quietly: no message box stands in the way of the pointer.
    QVERIFY(desktop_.VisibleWindowIds("^Orvalen$").isEmpty());

    desktop_.MoveWindow(window, QPoint(200, 150));
    QTest::qWait(300);
    const QPoint placed = desktop_.Position(window);
    QCOMPARE(placed, QPoint(200, 150));

    // Left button on the title strip, right of the title text: the window follows, and once
    // the button is up it stays where it was left while the pointer goes on.
    desktop_.Drag(window, {600, 10}, 1, {100, 100});
    const QPoint afterStrip = desktop_.Position(window);
    QVERIFY2(afterStrip.x() - placed.x() >= 60 && afterStrip.y() - placed.y() >= 60,
             qPrintable(QStringLiteral("moved to %1,%2").arg(afterStrip.x()).arg(afterStrip.y())));
    desktop_.Xdotool({"mousemove", "1000", "900"});
    QTest::qWait(500);
    QCOMPARE(desktop_.Position(window), afterStrip);

    // Left button on the title text.
    desktop_.Drag(window, {100, 10}, 1, {-100, 50});
    const QPoint afterText = desktop_.Position(window);
    QVERIFY2(afterStrip.x() - afterText.x() >= 60 && afterText.y() - afterStrip.y() >= 30,
             qPrintable(QStringLiteral("moved to %1,%2").arg(afterText.x()).arg(afterText.y())));
    desktop_.Xdotool({"mousemove", "50", "50"});
    QTest::qWait(500);
    QCOMPARE(desktop_.Position(window), afterText);

    // Right button on the strip and on the text: the window stays.
    desktop_.Drag(window, {600, 10}, 3, {100, 100});
    QCOMPARE(desktop_.Position(window), afterText);
    desktop_.Drag(window, {100, 10}, 3, {100, 100});
    QCOMPARE(desktop_.Position(window), afterText);

    // Help takes the main window's place; its close picture brings the main window back.
    const QPoint helpButton(6600 / 15 + 8 + 15, 360 / 15 + 1800 / 15 + 15);
    desktop_.Click(window, helpButton);
    const QString help = desktop_.WaitForWindow("Introducci.+n y Ayuda", StartTimeoutMs);
    QVERIFY2(!help.isEmpty(), "the help window did not appear");
    desktop_.SaveScreenshot("help");
    QVERIFY(desktop_.WaitUntilHidden(window, 10000));
    desktop_.Click(help, QPoint(11700 / 15 + 8, 30 / 15 + 8));
    QVERIFY(!desktop_.WaitForWindow(MainTitle, 10000).isEmpty());
    QVERIFY(desktop_.WaitUntilHidden(help, 10000));

    // The main window's close picture ends the program.
    desktop_.Click(window, QPoint(11700 / 15 + 8, 30 / 15 + 8));
    QVERIFY2(program.waitForFinished(20000), "the close picture did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// A second copy started while the first runs hands over to it: the first copy's window,
// minimised, comes back active, and the second copy ends by itself.
void tst_WindowDrag::ASecondCopyBringsTheFirstBackAndEnds() {
    const std::unique_ptr<e2e::Program> startedFirst = desktop_.StartProgram();
    e2e::Program& first = *startedFirst;
    QVERIFY(first.waitForStarted(10000));
    QString missing;
    const QString window = desktop_.WaitForProgramWindow(MainTitle, first, &missing);
    QVERIFY2(!window.isEmpty(), qPrintable(missing));

    desktop_.Click(window, QPoint(11100 / 15 + 8, 30 / 15 + 8));
    QVERIFY2(desktop_.WaitUntilHidden(window, 10000), "the minimise picture did not minimise");

    const std::unique_ptr<e2e::Program> startedSecond = desktop_.StartProgram();
    e2e::Program& second = *startedSecond;
    QVERIFY(second.waitForStarted(10000));
    QVERIFY2(second.waitForFinished(StartTimeoutMs), "the second copy did not end");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(desktop_.WaitForWindow(MainTitle, 20000), window);
    QVERIFY2(e2e::WaitFor([&] { return desktop_.ActiveWindow() == window; }, 20000),
             qPrintable("the active window is " + desktop_.ActiveWindow()));
    QCOMPARE(first.state(), QProcess::Running);
}

// While help is open it stands in for the main window, which is hidden: a second copy brings
// the help window back from minimised and makes it the active window, and the main window
// stays hidden until help is closed.
void tst_WindowDrag::ASecondCopyBringsOpenHelpBackAndLeavesTheMainWindowHidden() {
    const std::unique_ptr<e2e::Program> startedFirst = desktop_.StartProgram();
    e2e::Program& first = *startedFirst;
    QVERIFY(first.waitForStarted(10000));
    QString missing;
    const QString window = desktop_.WaitForProgramWindow(MainTitle, first, &missing);
    QVERIFY2(!window.isEmpty(), qPrintable(missing));
    desktop_.Click(window, QPoint(6600 / 15 + 8 + 15, 360 / 15 + 1800 / 15 + 15));
    const QString help = desktop_.WaitForWindow("Introducci.+n y Ayuda", StartTimeoutMs);
    QVERIFY2(!help.isEmpty(), "the help window did not appear");
    QVERIFY(desktop_.WaitUntilHidden(window, 10000));
    desktop_.Click(help, QPoint(11100 / 15 + 8, 30 / 15 + 8));
    QVERIFY2(desktop_.WaitUntilHidden(help, 10000), "the minimise picture did not minimise");

    const std::unique_ptr<e2e::Program> startedSecond = desktop_.StartProgram();
    e2e::Program& second = *startedSecond;
    QVERIFY(second.waitForStarted(10000));
    QVERIFY2(second.waitForFinished(StartTimeoutMs), "the second copy did not end");
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(desktop_.WaitForWindow("Introducci.+n y Ayuda", 20000), help);
    QVERIFY2(e2e::WaitFor([&] { return desktop_.ActiveWindow() == help; }, 20000),
             qPrintable("the active window is " + desktop_.ActiveWindow()));
    desktop_.SaveScreenshot("help-brought-forward");
    QVERIFY(!desktop_.IsVisible(window));

    desktop_.Click(help, QPoint(11700 / 15 + 8, 30 / 15 + 8));
    QCOMPARE(desktop_.WaitForWindow(MainTitle, 10000), window);
    QCOMPARE(first.state(), QProcess::Running);
}

// The first run slows the speech with "-", which shows "lento (0,85)" on the title strip and
// keeps it in the user's settings. The second run, with the pace restored, shows that same
// picture after "-" and "+" (0.75 and back to 0.85); had it started at the normal pace it
// would show "normal".
void tst_WindowDrag::ThePaceIsKeptForTheNextStart() {
    const QString settings = desktop_.Home() + "/.config/Orvalen/Orvalen.conf";
    QFile::remove(settings);
    const QRect paceStrip(7650 / 15, 30 / 15, 3300 / 15, 255 / 15);
    QImage slowShown;
    for (const QString keys : {"minus", "minus plus"}) {
        const std::unique_ptr<e2e::Program> started = desktop_.StartProgram();
        e2e::Program& program = *started;
        QVERIFY(program.waitForStarted(10000));
        QString missing;
        const QString window = desktop_.WaitForProgramWindow(MainTitle, program, &missing);
        QVERIFY2(!window.isEmpty(), qPrintable(missing));
        const QImage before = desktop_.WaitUntilStill(window, 500, StartTimeoutMs);
        for (const QString& key : keys.split(' ')) {
            desktop_.Key(window, key);
            QTest::qWait(300);
        }
        const QImage shown =
            desktop_.SaveScreenshot("pace-after-" + keys.split(' ').join('-'), window);
        QVERIFY2(e2e::DifferingPixels(before, shown, paceStrip) > 20,
                 qPrintable(QStringLiteral("no pace was shown: %1 pixels differ")
                                .arg(e2e::DifferingPixels(before, shown, paceStrip))));
        if (slowShown.isNull())
            slowShown = shown;
        else
            QCOMPARE(e2e::DifferingPixels(slowShown, shown, paceStrip), 0);
        QVERIFY(fixtures::ReadBytes(settings).contains("pace=0.85"));
        desktop_.Key(window, "ctrl+q");
        QVERIFY2(program.waitForFinished(20000), "Ctrl+Q did not end the program");
    }
}

QTEST_GUILESS_MAIN(tst_WindowDrag)
#include "tst_WindowDrag.moc"
