// The first start of the built program after installation, in an application folder made
// here with a small real package (a shell script), on an X server and a sound server of
// its own when none is there; then a second start. Windows are found by their titles with
// xdotool. The first start takes its real 20 seconds.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"

using e2e::StartTimeoutMs;
using e2e::WaitTimeoutMs;

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QRegularExpression SetUpTitle(QStringLiteral("^Orvalen \\d+\\.\\d+\\.\\d+"));
const QRegularExpression MainTitle(QStringLiteral("^Santo Dorozav"));
const QRegularExpression MessageTitle(QStringLiteral("^Orvalen$"));

// The package: unpacks a few files the way the real one does, beside a hidden file and a
// folder that the log must not record.
const QByteArray Package =
    "mkdir -p Files/sub Help\n"
    "printf 'codec' > Files/nsnmm.snc\n"
    "printf 'b' > Files/b.t\n"
    "printf 'a' > Files/a.i\n"
    "printf 'x' > Files/.oculto\n"
    "printf '<html><body>Ayuda</body></html>' > Help/orvalen.htm\n"
    "sleep 1\n";

}  // namespace

class tst_FirstRun : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void SetsUpOnTheFirstStartAndGoesStraightToTheMainWindowAfterwards();

  private:
    e2e::Desktop desktop_{QStringLiteral("tst_FirstRun")};
    QTemporaryDir elsewhere_;
    QString folder_;
};

void tst_FirstRun::initTestCase() {
    QVERIFY(QFile::exists(Program));
    QVERIFY(elsewhere_.isValid());
    REQUIRE_TOOL("xdotool", "xdotool");
    E2E_START_DESKTOP(desktop_, QSize(1024, 768), false);
    QVERIFY2(desktop_.MakeApplicationFolder(Program), qPrintable(desktop_.Error()));
    folder_ = desktop_.ApplicationFolder();
}

void tst_FirstRun::SetsUpOnTheFirstStartAndGoesStraightToTheMainWindowAfterwards() {
    // The installed application folder: the program, the package and the uninstall log.
    QVERIFY2(desktop_.AddPackage(Package), qPrintable(desktop_.Error()));
    const QDir windows(desktop_.Windows());
    // No codec registered yet: the codec step asks for a restart.
    QVERIFY(
        fixtures::WriteBytes(windows.filePath("system.ini"), "[boot]\r\nshell=explorer.exe\r\n"));

    QElapsedTimer sinceStart;
    sinceStart.start();
    // Started from elsewhere: the package must still unpack into the application folder.
    std::unique_ptr<e2e::Program> first = desktop_.StartProgram(elsewhere_.path());
    QVERIFY2(first->waitForStarted(10000), qPrintable(first->errorString()));
    QVERIFY2(!desktop_.WaitForWindow(SetUpTitle, StartTimeoutMs).isEmpty(), "no set-up window");
    desktop_.SaveScreenshot("set-up");

    QStringList seen;
    const QString message = desktop_.WaitForWindow(MessageTitle, WaitTimeoutMs, &seen);
    QVERIFY2(!message.isEmpty(), qPrintable("no codec message; seen: " + seen.join(", ")));
    desktop_.SaveScreenshot("codec-message");
    // The message comes after the wait of about 20 seconds.
    QVERIFY2(sinceStart.elapsed() >= 19000, qPrintable(QString::number(sinceStart.elapsed())));
    QVERIFY2(seen.filter(MainTitle).isEmpty(), qPrintable(seen.join(", ")));
    QVERIFY(QFile::exists(folder_ + "/tembal.exe"));
    desktop_.Key(message, "Return");

    QVERIFY2(!desktop_.WaitForWindow(MainTitle, StartTimeoutMs).isEmpty(), "no main window");
    desktop_.SaveScreenshot("main-window");
    QCOMPARE(first->state(), QProcess::Running);

    // The package ran in the application folder and is gone with the new log's draft.
    QVERIFY(!QFile::exists(folder_ + "/tembal.exe"));
    QVERIFY(!QFile::exists(folder_ + "/UNST.DAT"));
    QVERIFY(QFileInfo(folder_ + "/Files").isDir());
    QVERIFY(QFileInfo(folder_ + "/Help").isDir());
    QVERIFY(!QFile::exists(elsewhere_.filePath("Files")));
    QVERIFY(!QFile::exists(folder_ + "/Files/nsnmm.snc"));
    QCOMPARE(fixtures::ReadBytes(windows.filePath("system32/l3codecx.acm")), QByteArray("codec"));
    QCOMPARE(
        fixtures::ReadBytes(windows.filePath("system.ini")),
        QByteArray("[boot]\r\nshell=explorer.exe\r\n[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n"));
    const QByteArray log = fixtures::ReadBytes(folder_ + "/ST6UNST.LOG");
    QCOMPARE(QString::fromUtf8(log).split("\r\n"),
             fixtures::RewrittenLog(folder_) + QStringList{QString()});
    e2e::Stop(first.get());

    // The second start finds no package: the main window, and no set-up window on the way.
    std::unique_ptr<e2e::Program> second = desktop_.StartProgram(elsewhere_.path());
    QVERIFY2(second->waitForStarted(10000), qPrintable(second->errorString()));
    seen.clear();
    QVERIFY2(!desktop_.WaitForWindow(MainTitle, StartTimeoutMs, &seen).isEmpty(), "no main window");
    QTest::qWait(1000);
    for (const e2e::Window& window : desktop_.VisibleWindows())
        seen.append(window.title);
    QVERIFY2(seen.filter(SetUpTitle).isEmpty(), qPrintable(seen.join(", ")));
    QCOMPARE(second->state(), QProcess::Running);
    QCOMPARE(fixtures::ReadBytes(folder_ + "/ST6UNST.LOG"), log);
    e2e::Stop(second.get());
}

QTEST_GUILESS_MAIN(tst_FirstRun)
#include "tst_FirstRun.moc"
