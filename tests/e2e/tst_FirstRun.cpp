// The first start of the built program after installation, in an application folder made
// here with a small real package (a shell script), on an X server and a sound server of
// its own when none is there; then a second start. Windows are found by their titles with
// xdotool. The first start takes its real 20 seconds.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/fixtures/Files.h"

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QRegularExpression SetUpTitle(QStringLiteral("^Orvalen \\d+\\.\\d+\\.\\d+"));
const QRegularExpression MainTitle(QStringLiteral("^Santo Dorozav"));
const QRegularExpression MessageTitle(QStringLiteral("^Orvalen$"));

// Generous: the sanitizer build starts slowly on a busy machine.
constexpr int StartTimeoutMs = 60000;
constexpr int WaitTimeoutMs = 120000;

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
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(10000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

}  // namespace

class tst_FirstRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void SetsUpOnTheFirstStartAndGoesStraightToTheMainWindowAfterwards();

private:
    void StartDisplay();
    void StartSoundServer();
    QProcessEnvironment ToolEnvironment() const;
    QProcessEnvironment ProgramEnvironment() const;
    // Visible top-level windows: id and title.
    QList<QPair<QString, QString>> VisibleWindows() const;
    // The id of the first visible window whose title matches, or empty at the timeout.
    // Every title seen on the way is added to *seen.
    QString WaitForWindow(const QRegularExpression& title, int timeoutMs,
                          QStringList* seen = nullptr) const;
    std::unique_ptr<QProcess> StartProgram() const;

    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> pulseaudio_;
    QString loadedSinkModule_;
    QString display_;
    QString pulseServer_;
    QTemporaryDir application_;
    QTemporaryDir windows_;
    QTemporaryDir elsewhere_;
    QTemporaryDir runtime_;
    QString folder_;
};

void tst_FirstRun::initTestCase() {
    QVERIFY(QFile::exists(Program));
    QVERIFY(application_.isValid() && windows_.isValid() && elsewhere_.isValid() &&
            runtime_.isValid());
    // The program names its files by the folder it finds itself in.
    folder_ = QDir(application_.path()).canonicalPath();
    StartDisplay();
    if (QTest::currentTestFailed())
        return;
    StartSoundServer();
}

void tst_FirstRun::cleanupTestCase() {
    if (!loadedSinkModule_.isEmpty())
        RunTool("pactl", {"unload-module", loadedSinkModule_}, ToolEnvironment());
    Stop(pulseaudio_.get());
    Stop(xvfb_.get());
}

// An X server of this test's own, whatever display the environment names: the run then
// depends on no other program's server staying up. Xvfb picks a free display itself and
// writes its number.
void tst_FirstRun::StartDisplay() {
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_->start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                          "-noreset"});
    QVERIFY2(xvfb_->waitForStarted(10000), "Xvfb does not start (package xvfb)");
    QElapsedTimer waited;
    waited.start();
    QByteArray number;
    while (!number.endsWith('\n') && waited.elapsed() < 20000) {
        xvfb_->waitForReadyRead(1000);
        number += xvfb_->readAllStandardOutput();
    }
    QVERIFY2(number.endsWith('\n'), "Xvfb did not say which display it took");
    display_ = ":" + QString::fromLatin1(number.trimmed());
}

QProcessEnvironment tst_FirstRun::ToolEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    if (!pulseServer_.isEmpty())
        environment.insert("PULSE_SERVER", pulseServer_);
    return environment;
}

// The program needs one audio output: the server that answers, given one when it has no
// sink, or a PulseAudio with a null sink started here.
void tst_FirstRun::StartSoundServer() {
    if (RunTool("pactl", {"info"}, ToolEnvironment()).isNull()) {
        pulseaudio_ = std::make_unique<QProcess>();
        pulseaudio_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pulseaudio_->start("pulseaudio", {"--daemonize=no", "--exit-idle-time=-1", "-n",
                                          "--load=module-null-sink sink_name=null",
                                          "--load=module-native-protocol-unix"});
        for (int tries = 0; tries < 100; ++tries) {
            if (!RunTool("pactl", {"info"}, ToolEnvironment()).isNull())
                break;
            QTest::qWait(100);
        }
    }
    const QByteArray info = RunTool("pactl", {"info"}, ToolEnvironment());
    if (info.isNull()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("no sound server answers and PulseAudio did not start");
        QSKIP(
            "no sound server answers and PulseAudio did not start here: the program ends at "
            "once without an audio output");
    }
    if (RunTool("pactl", {"list", "short", "sinks"}, ToolEnvironment()).trimmed().isEmpty())
        loadedSinkModule_ = QString::fromLatin1(
            RunTool("pactl", {"load-module", "module-null-sink", "sink_name=orvalen_e2e"},
                    ToolEnvironment())
                .trimmed());
    // The program runs with a runtime folder of its own (so that no other copy of Orvalen
    // running on this machine takes its windows over), and so is told where the server is.
    const QRegularExpression serverLine(QStringLiteral("^Server String: (.+)$"),
                                        QRegularExpression::MultilineOption);
    const QString server = serverLine.match(QString::fromUtf8(info)).captured(1).trimmed();
    QVERIFY2(!server.isEmpty(), info.constData());
    pulseServer_ = server.startsWith('/') ? "unix:" + server : server;
}

QProcessEnvironment tst_FirstRun::ProgramEnvironment() const {
    QProcessEnvironment environment = ToolEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.insert("WINDIR", windows_.path());
    environment.remove("COMSPEC");
    return environment;
}

QList<QPair<QString, QString>> tst_FirstRun::VisibleWindows() const {
    QList<QPair<QString, QString>> windows;
    const QByteArray ids =
        RunTool("xdotool", {"search", "--onlyvisible", "--name", "."}, ToolEnvironment());
    for (const QByteArray& id : ids.split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        const QByteArray name =
            RunTool("xdotool", {"getwindowname", QString::fromLatin1(id)}, ToolEnvironment());
        windows.append({QString::fromLatin1(id), QString::fromUtf8(name).trimmed()});
    }
    return windows;
}

QString tst_FirstRun::WaitForWindow(const QRegularExpression& title, int timeoutMs,
                                    QStringList* seen) const {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        for (const auto& [id, name] : VisibleWindows()) {
            if (seen && !seen->contains(name))
                seen->append(name);
            if (title.match(name).hasMatch())
                return id;
        }
        QTest::qWait(100);
    }
    return QString();
}

std::unique_ptr<QProcess> tst_FirstRun::StartProgram() const {
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(ProgramEnvironment());
    // Started from elsewhere: the package must still unpack into the application folder.
    program->setWorkingDirectory(elsewhere_.path());
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(folder_ + "/orvalen", QStringList());
    return program;
}

void tst_FirstRun::SetsUpOnTheFirstStartAndGoesStraightToTheMainWindowAfterwards() {
    // The installed application folder: the program, the package and the uninstall log.
    QVERIFY(QFile::copy(Program, folder_ + "/orvalen"));
    QVERIFY(QFile::setPermissions(folder_ + "/orvalen", QFileDevice::ReadOwner |
                                                            QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner));
    QVERIFY(fixtures::WriteBytes(folder_ + "/tembal.exe", Package));
    QVERIFY(fixtures::WriteBytes(folder_ + "/ST6UNST.LOG", fixtures::InstalledLog(folder_).join("\r\n").toUtf8() + "\r\n"));
    // No codec registered yet: the codec step asks for a restart.
    QVERIFY(fixtures::WriteBytes(windows_.filePath("system.ini"), "[boot]\r\nshell=explorer.exe\r\n"));

    QElapsedTimer sinceStart;
    sinceStart.start();
    std::unique_ptr<QProcess> first = StartProgram();
    QVERIFY2(first->waitForStarted(10000), qPrintable(first->errorString()));
    QVERIFY2(!WaitForWindow(SetUpTitle, StartTimeoutMs).isEmpty(), "no set-up window");

    QStringList seen;
    const QString message = WaitForWindow(MessageTitle, WaitTimeoutMs, &seen);
    QVERIFY2(!message.isEmpty(), qPrintable("no codec message; seen: " + seen.join(", ")));
    // The message comes after the wait of about 20 seconds.
    QVERIFY2(sinceStart.elapsed() >= 19000, qPrintable(QString::number(sinceStart.elapsed())));
    QVERIFY2(seen.filter(MainTitle).isEmpty(), qPrintable(seen.join(", ")));
    QVERIFY(QFile::exists(folder_ + "/tembal.exe"));
    RunTool("xdotool", {"windowfocus", "--sync", message}, ToolEnvironment());
    RunTool("xdotool", {"key", "Return"}, ToolEnvironment());

    QVERIFY2(!WaitForWindow(MainTitle, StartTimeoutMs).isEmpty(), "no main window");
    QCOMPARE(first->state(), QProcess::Running);

    // The package ran in the application folder and is gone with the new log's draft.
    QVERIFY(!QFile::exists(folder_ + "/tembal.exe"));
    QVERIFY(!QFile::exists(folder_ + "/UNST.DAT"));
    QVERIFY(QFileInfo(folder_ + "/Files").isDir());
    QVERIFY(QFileInfo(folder_ + "/Help").isDir());
    QVERIFY(!QFile::exists(elsewhere_.filePath("Files")));
    QVERIFY(!QFile::exists(folder_ + "/Files/nsnmm.snc"));
    QCOMPARE(fixtures::ReadBytes(windows_.filePath("system32/l3codecx.acm")), QByteArray("codec"));
    QCOMPARE(
        fixtures::ReadBytes(windows_.filePath("system.ini")),
        QByteArray("[boot]\r\nshell=explorer.exe\r\n[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n"));
    const QByteArray log = fixtures::ReadBytes(folder_ + "/ST6UNST.LOG");
    QCOMPARE(QString::fromUtf8(log).split("\r\n"), fixtures::RewrittenLog(folder_) + QStringList{QString()});
    Stop(first.get());

    // The second start finds no package: the main window, and no set-up window on the way.
    std::unique_ptr<QProcess> second = StartProgram();
    QVERIFY2(second->waitForStarted(10000), qPrintable(second->errorString()));
    seen.clear();
    QVERIFY2(!WaitForWindow(MainTitle, StartTimeoutMs, &seen).isEmpty(), "no main window");
    QTest::qWait(1000);
    for (const auto& window : VisibleWindows())
        seen.append(window.second);
    QVERIFY2(seen.filter(SetUpTitle).isEmpty(), qPrintable(seen.join(", ")));
    QCOMPARE(second->state(), QProcess::Running);
    QCOMPARE(fixtures::ReadBytes(folder_ + "/ST6UNST.LOG"), log);
    Stop(second.get());
}

QTEST_GUILESS_MAIN(tst_FirstRun)
#include "tst_FirstRun.moc"
