// The built program on an X server of its own with a window manager (openbox): the window
// is dragged by its title strip and by its title text with the left button and follows the
// pointer until the button is released; dragged with the right button it stays. Then help
// opens in place of the main window and its close picture brings the main window back, and
// the main window's close picture ends the program. The pointer is driven with xdotool.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/fixtures/Files.h"

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QString HelpFolder = QStringLiteral(ORVALEN_HELP_FOLDER);

// Generous: the sanitizer build starts slowly on a busy machine.
constexpr int StartTimeoutMs = 60000;

// Runs a tool to its end; its standard output, or a null array when it failed.
QByteArray RunTool(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return QByteArray();
    const QByteArray output = tool.readAllStandardOutput();
    return output.isNull() ? QByteArray("") : output;
}

void Stop(QProcess* process) {
    if (!process || process->state() == QProcess::NotRunning) return;
    process->terminate();
    if (!process->waitForFinished(10000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

// A missing tool is a failure in CI, where test.sh installs everything, and a skip on a
// machine that lacks it.
#define REQUIRE_TOOL(tool, package)                                                            \
    do {                                                                                       \
        if (QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty()) {                  \
            if (qEnvironmentVariableIsSet("CI")) QFAIL(tool " is missing (package " package ")"); \
            QSKIP(tool " is missing here (package " package "): the window cannot be driven"); \
        }                                                                                      \
    } while (false)

}  // namespace

class tst_WindowDrag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void DragsWithTheLeftButtonOnlyAndClosesByItsPictures();
    void ASecondCopyBringsTheFirstBackAndEnds();

private:
    void StartProgram(QProcess* program) const;
    void StartDisplayAndWindowManager();
    void FindSoundServer();
    void MakeApplicationFolder();
    QProcessEnvironment ToolEnvironment() const;
    QByteArray Xdotool(const QStringList& arguments) const;
    // The id of a visible window whose title matches, or empty at the timeout.
    QString WaitForWindow(const QString& title, int timeoutMs) const;
    bool WaitUntilHidden(const QString& window, int timeoutMs) const;
    QPoint Position(const QString& window) const;
    // Presses a button at a point of the window, moves the pointer by steps and releases.
    void Drag(const QString& window, QPoint from, int button, QPoint by);

    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> windowManager_;
    QString display_;
    QString pulseServer_;
    QTemporaryDir home_;
    QTemporaryDir runtime_;
    QTemporaryDir application_;
};

void tst_WindowDrag::initTestCase() {
    QVERIFY(QFile::exists(Program));
    QVERIFY(home_.isValid() && runtime_.isValid() && application_.isValid());
    REQUIRE_TOOL("Xvfb", "xvfb");
    REQUIRE_TOOL("xdotool", "xdotool");
    REQUIRE_TOOL("xprop", "x11-utils");
    REQUIRE_TOOL("openbox", "openbox");
    StartDisplayAndWindowManager();
    if (QTest::currentTestFailed()) return;
    FindSoundServer();
    if (QTest::currentTestFailed()) return;
    MakeApplicationFolder();
}

void tst_WindowDrag::cleanupTestCase() {
    Stop(windowManager_.get());
    Stop(xvfb_.get());
}

QProcessEnvironment tst_WindowDrag::ToolEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    return environment;
}

// An X server of this test's own, so that the window manager started on it disturbs no
// other display; openbox moves windows on a client's request (_NET_WM_MOVERESIZE).
void tst_WindowDrag::StartDisplayAndWindowManager() {
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                          "-noreset"});
    QVERIFY2(xvfb_->waitForStarted(10000), "Xvfb does not start");
    QElapsedTimer waited;
    waited.start();
    QByteArray number;
    while (!number.endsWith('\n') && waited.elapsed() < 20000) {
        xvfb_->waitForReadyRead(1000);
        number += xvfb_->readAllStandardOutput();
    }
    QVERIFY2(number.endsWith('\n'), "Xvfb did not say which display it took");
    display_ = ":" + QString::fromLatin1(number.trimmed());

    windowManager_ = std::make_unique<QProcess>();
    // The window manager reads no settings of the person running the tests.
    QProcessEnvironment managerEnvironment = ToolEnvironment();
    managerEnvironment.insert("HOME", home_.path());
    managerEnvironment.insert("XDG_CONFIG_HOME", home_.path());
    windowManager_->setProcessEnvironment(managerEnvironment);
    windowManager_->start("openbox", {"--sm-disable"});
    QVERIFY2(windowManager_->waitForStarted(10000), "openbox does not start");
    for (waited.restart(); waited.elapsed() < 20000; QTest::qWait(100))
        if (RunTool("xprop", {"-root", "_NET_SUPPORTED"}, ToolEnvironment())
                .contains("_NET_WM_MOVERESIZE"))
            return;
    QFAIL("openbox did not announce that it moves windows on request");
}

// The program needs an audio output: test.sh starts PulseAudio with a null sink.
void tst_WindowDrag::FindSoundServer() {
    const QByteArray info = RunTool("pactl", {"info"}, ToolEnvironment());
    const QRegularExpression serverLine(QStringLiteral("^Server String: (.+)$"),
                                        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch server = serverLine.match(QString::fromLocal8Bit(info));
    if (info.isNull() || !server.hasMatch()) {
        if (qEnvironmentVariableIsSet("CI")) QFAIL("no sound server answers");
        QSKIP("no sound server answers here: the program ends at once without an audio output "
              "(test.sh starts PulseAudio with a null sink)");
    }
    // The program runs with a runtime folder of its own, so that no other running copy of
    // Orvalen takes its window over, and so is told where the sound server is.
    QString address = server.captured(1).trimmed();
    if (address.startsWith(QLatin1Char('/'))) address.prepend(QStringLiteral("unix:"));
    pulseServer_ = address;
}

// The program copied into a folder of its own, with a small Files folder that lets it open
// quietly (the scripts, the caption file, the colour table, the marker pictures and the
// opening pictures of every day) and the built Help folder.
void tst_WindowDrag::MakeApplicationFolder() {
    const QDir folder(application_.path());
    QVERIFY(QFile::copy(Program, folder.filePath("orvalen")));
    QVERIFY(QFile::setPermissions(folder.filePath("orvalen"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(folder.mkpath("Files") && folder.mkpath("Help"));
    const QString files = folder.filePath("Files") + "/";
    for (int n = 1; n <= 4; ++n)
        QVERIFY(fixtures::WriteBytes(files + QStringLiteral("ros%1.gui").arg(n), "000" + QByteArray::number(n)));
    QVERIFY(fixtures::WriteBytes(files + "via1.gui", "0100"));
    QVERIFY(fixtures::WriteBytes(files + "TexImage.dat", QByteArray(64 * 200, ' ')));
    QVERIFY(fixtures::WriteBytes(files + "coltex.txt", QByteArray("FFFFFF00FFFF").repeated(4) + "C0C0C0"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(204, 168, 82));
    for (const char* name : {"9900", "9901", "0025", "0026", "0027", "0028", "0029", "0030",
                             "0059"})
        QVERIFY(picture.save(files + name + ".i", "PNG"));
    for (const QString& name : QDir(HelpFolder).entryList(QDir::Files))
        QVERIFY(QFile::copy(HelpFolder + "/" + name, folder.filePath("Help/" + name)));
}

QByteArray tst_WindowDrag::Xdotool(const QStringList& arguments) const {
    return RunTool("xdotool", arguments, ToolEnvironment());
}

QString tst_WindowDrag::WaitForWindow(const QString& title, int timeoutMs) const {
    QElapsedTimer waited;
    for (waited.start(); waited.elapsed() < timeoutMs; QTest::qWait(100)) {
        const QByteArray found = Xdotool({"search", "--onlyvisible", "--name", title});
        if (!found.trimmed().isEmpty())
            return QString::fromLatin1(found.trimmed().split('\n').first());
    }
    return {};
}

bool tst_WindowDrag::WaitUntilHidden(const QString& window, int timeoutMs) const {
    QElapsedTimer waited;
    for (waited.start(); waited.elapsed() < timeoutMs; QTest::qWait(100))
        if (!Xdotool({"search", "--onlyvisible", "--name", "."}).split('\n').contains(
                window.toLatin1()))
            return true;
    return false;
}

QPoint tst_WindowDrag::Position(const QString& window) const {
    const QByteArray shell = Xdotool({"getwindowgeometry", "--shell", window});
    QPoint position(-100000, -100000);
    for (const QByteArray& line : shell.split('\n')) {
        if (line.startsWith("X=")) position.setX(line.mid(2).toInt());
        if (line.startsWith("Y=")) position.setY(line.mid(2).toInt());
    }
    return position;
}

void tst_WindowDrag::Drag(const QString& window, QPoint from, int button, QPoint by) {
    const QPoint start = Position(window) + from;
    Xdotool({"mousemove", QString::number(start.x()), QString::number(start.y())});
    QTest::qWait(200);
    Xdotool({"mousedown", QString::number(button)});
    QTest::qWait(200);
    const int steps = 5;
    for (int step = 0; step < steps; ++step) {
        Xdotool({"mousemove_relative", "--", QString::number(by.x() / steps),
                 QString::number(by.y() / steps)});
        QTest::qWait(100);
    }
    Xdotool({"mouseup", QString::number(button)});
    QTest::qWait(500);
}

void tst_WindowDrag::StartProgram(QProcess* program) const {
    QProcessEnvironment environment = ToolEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.insert("PULSE_SERVER", pulseServer_);
    program->setProcessEnvironment(environment);
    program->setWorkingDirectory(application_.path());
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(QDir(application_.path()).filePath("orvalen"), QStringList());
}

void tst_WindowDrag::DragsWithTheLeftButtonOnlyAndClosesByItsPictures() {
    QProcess program;
    StartProgram(&program);
    QVERIFY(program.waitForStarted(10000));
    auto stopProgram = qScopeGuard([&program] { Stop(&program); });

    const QString window = WaitForWindow("^Santo Dorozav", StartTimeoutMs);
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    QCOMPARE(Xdotool({"getwindowpid", window}).trimmed(), QByteArray::number(program.processId()));
    // It opened quietly: no message box stands in the way of the pointer.
    QVERIFY(Xdotool({"search", "--onlyvisible", "--name", "^Orvalen$"}).trimmed().isEmpty());

    Xdotool({"windowmove", window, "200", "150"});
    QTest::qWait(300);
    const QPoint placed = Position(window);
    QCOMPARE(placed, QPoint(200, 150));

    // Left button on the title strip, right of the title text: the window follows, and once
    // the button is up it stays where it was left while the pointer goes on.
    Drag(window, {600, 10}, 1, {100, 100});
    const QPoint afterStrip = Position(window);
    QVERIFY2(afterStrip.x() - placed.x() >= 60 && afterStrip.y() - placed.y() >= 60,
             qPrintable(QStringLiteral("moved to %1,%2").arg(afterStrip.x()).arg(afterStrip.y())));
    Xdotool({"mousemove", "1000", "900"});
    QTest::qWait(500);
    QCOMPARE(Position(window), afterStrip);

    // Left button on the title text.
    Drag(window, {100, 10}, 1, {-100, 50});
    const QPoint afterText = Position(window);
    QVERIFY2(afterStrip.x() - afterText.x() >= 60 && afterText.y() - afterStrip.y() >= 30,
             qPrintable(QStringLiteral("moved to %1,%2").arg(afterText.x()).arg(afterText.y())));
    Xdotool({"mousemove", "50", "50"});
    QTest::qWait(500);
    QCOMPARE(Position(window), afterText);

    // Right button on the strip and on the text: the window stays.
    Drag(window, {600, 10}, 3, {100, 100});
    QCOMPARE(Position(window), afterText);
    Drag(window, {100, 10}, 3, {100, 100});
    QCOMPARE(Position(window), afterText);

    // Help takes the main window's place; its close picture brings the main window back.
    const QPoint helpButton(6600 / 15 + 8 + 15, 360 / 15 + 1800 / 15 + 15);
    const QPoint click = Position(window) + helpButton;
    Xdotool({"mousemove", QString::number(click.x()), QString::number(click.y())});
    Xdotool({"click", "1"});
    const QString help = WaitForWindow("Introducci.+n y Ayuda", StartTimeoutMs);
    QVERIFY2(!help.isEmpty(), "the help window did not appear");
    QVERIFY(WaitUntilHidden(window, 10000));
    const QPoint helpClose = Position(help) + QPoint(11700 / 15 + 8, 30 / 15 + 8);
    Xdotool({"mousemove", QString::number(helpClose.x()), QString::number(helpClose.y())});
    Xdotool({"click", "1"});
    QVERIFY(!WaitForWindow("^Santo Dorozav", 10000).isEmpty());
    QVERIFY(WaitUntilHidden(help, 10000));

    // The main window's close picture ends the program.
    const QPoint mainClose = Position(window) + QPoint(11700 / 15 + 8, 30 / 15 + 8);
    Xdotool({"mousemove", QString::number(mainClose.x()), QString::number(mainClose.y())});
    Xdotool({"click", "1"});
    QVERIFY2(program.waitForFinished(20000), "the close picture did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// A second copy started while the first runs hands over to it: the first copy's window,
// minimised, comes back, and the second copy ends by itself.
void tst_WindowDrag::ASecondCopyBringsTheFirstBackAndEnds() {
    QProcess first;
    StartProgram(&first);
    QVERIFY(first.waitForStarted(10000));
    auto stopFirst = qScopeGuard([&first] { Stop(&first); });
    const QString window = WaitForWindow("^Santo Dorozav", StartTimeoutMs);
    QVERIFY2(!window.isEmpty(), "the main window did not appear");

    const QPoint minimise = Position(window) + QPoint(11100 / 15 + 8, 30 / 15 + 8);
    Xdotool({"mousemove", QString::number(minimise.x()), QString::number(minimise.y())});
    Xdotool({"click", "1"});
    QVERIFY2(WaitUntilHidden(window, 10000), "the minimise picture did not minimise");

    QProcess second;
    StartProgram(&second);
    QVERIFY(second.waitForStarted(10000));
    auto stopSecond = qScopeGuard([&second] { Stop(&second); });
    QVERIFY2(second.waitForFinished(StartTimeoutMs), "the second copy did not end");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(WaitForWindow("^Santo Dorozav", 20000), window);
    QCOMPARE(first.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(tst_WindowDrag)
#include "tst_WindowDrag.moc"
