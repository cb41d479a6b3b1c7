// The real shell: scripts made here, started from another current directory.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/QtShell.h"
#include "tests/fixtures/Files.h"

namespace {

// Writes the whole text or fails. A short write counts as failure. It then adds owner execute to
// whatever permissions the file already has, so a script made here can be started directly.
bool WriteScript(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// How long a started script may take to end, under the sanitizers on a busy machine.
constexpr int EndTimeoutMs = 20000;

}  // namespace

// init gives each test two fresh temporary folders and moves the current directory into the second
// one. This way, relative paths that resolve outside the application folder show up in the wrong
// place.
class tst_QtShell : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void BuildsTheCommandLine_data();
    void BuildsTheCommandLine();
    void RunsThePackageInTheApplicationFolder();
    void RunsThePackageThroughComspec();
    void ReportsAnInterpreterThatDoesNotStart();
    void NothingRunsBeforeAStart();
    void TellsHowThePackageEnded_data();
    void TellsHowThePackageEnded();

  private:
    // Held by pointer so init can replace them for each test; replacing one deletes the previous
    // folder with its files.
    std::unique_ptr<QTemporaryDir> application_;
    std::unique_ptr<QTemporaryDir> elsewhere_;
    QString previousCurrent_;
};

void tst_QtShell::init() {
    // COMSPEC is cleared here and again in cleanup, because some tests set it and the host
    // environment must not choose the interpreter.
    qunsetenv("COMSPEC");
    application_ = std::make_unique<QTemporaryDir>();
    elsewhere_ = std::make_unique<QTemporaryDir>();
    QVERIFY(application_->isValid() && elsewhere_->isValid());
    // The program may be started from any folder: the package must not depend on it.
    previousCurrent_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere_->path()));
}

void tst_QtShell::cleanup() {
    QDir::setCurrent(previousCurrent_);
    qunsetenv("COMSPEC");
}

void tst_QtShell::BuildsTheCommandLine_data() {
    QTest::addColumn<QString>("comspec");
    QTest::addColumn<QStringList>("command");
    // Without COMSPEC, /bin/sh gets the package as its script argument; with it, "/C" goes between
    // the interpreter and the package.
    QTest::newRow("no COMSPEC") << "" << QStringList{"/bin/sh", "tembal.exe"};
    QTest::newRow("COMSPEC") << "/usr/bin/cmd" << QStringList{"/usr/bin/cmd", "/C", "tembal.exe"};
    QTest::newRow("COMSPEC with a blank is one file")
        << "/opt/my shell/cmd" << QStringList{"/opt/my shell/cmd", "/C", "tembal.exe"};
}

void tst_QtShell::BuildsTheCommandLine() {
    QFETCH(QString, comspec);
    QFETCH(QStringList, command);
    QCOMPARE(platform::QtShell::CommandLine(comspec, "tembal.exe"), command);
}

void tst_QtShell::RunsThePackageInTheApplicationFolder() {
    // Not executable: /bin/sh reads it. It runs a while, so that the test sees it running.
    QVERIFY(WriteScript(application_->filePath("tembal.exe"),
                        "pwd > where.txt\nread line; echo \"[$line]\" > input.txt\n"
                        "sleep 0.3\necho done > done.txt\n"));
    // Replaces the whole permission set, dropping the owner execute bit that WriteScript added.
    QVERIFY(QFile::setPermissions(application_->filePath("tembal.exe"), QFileDevice::ReadOwner));
    platform::QtShell shell;
    QString error;
    QVERIFY2(shell.Start("tembal.exe", application_->path(), &error), qPrintable(error));
    // Checked right after Start, while the script's sleep of 0.3 s keeps it alive.
    QVERIFY(shell.Running());
    QTRY_VERIFY_WITH_TIMEOUT(!shell.Running(), EndTimeoutMs);
    // pwd ran in the application folder, not the test's current directory. The expected text is
    // the canonical path so that links in the temporary folder's path do not matter.
    QCOMPARE(fixtures::ReadBytes(application_->filePath("where.txt")).trimmed(),
             QDir(application_->path()).canonicalPath().toUtf8());
    // "[]" means read got an empty line: the package is given no input text.
    QCOMPARE(fixtures::ReadBytes(application_->filePath("input.txt")), QByteArray("[]\n"));
    QCOMPARE(fixtures::ReadBytes(application_->filePath("done.txt")), QByteArray("done\n"));
    // The relative writes did not land in the current directory.
    QVERIFY(!QFile::exists(elsewhere_->filePath("where.txt")));
}

void tst_QtShell::RunsThePackageThroughComspec() {
    // The fake interpreter lives outside the application folder. tembal.exe itself is never
    // written; the interpreter only records its working folder and its arguments, one per line.
    const QString interpreter = elsewhere_->filePath("cmd");
    QVERIFY(
        WriteScript(interpreter, "#!/bin/sh\npwd > where.txt\nprintf '%s\\n' \"$@\" > args.txt\n"));
    qputenv("COMSPEC", interpreter.toLocal8Bit());
    platform::QtShell shell;
    QString error;
    QVERIFY2(shell.Start("tembal.exe", application_->path(), &error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(!shell.Running(), EndTimeoutMs);
    QCOMPARE(fixtures::ReadBytes(application_->filePath("args.txt")),
             QByteArray("/C\ntembal.exe\n"));
    QCOMPARE(fixtures::ReadBytes(application_->filePath("where.txt")).trimmed(),
             QDir(application_->path()).canonicalPath().toUtf8());
}

void tst_QtShell::ReportsAnInterpreterThatDoesNotStart() {
    const QString missing = elsewhere_->filePath("no-such-cmd");
    qputenv("COMSPEC", missing.toLocal8Bit());
    platform::QtShell shell;
    QString error;
    // Start fails, and the error text names the interpreter path that could not be started.
    QVERIFY(!shell.Start("tembal.exe", application_->path(), &error));
    QVERIFY2(error.contains(missing), qPrintable(error));
    QVERIFY(!shell.Running());
}

void tst_QtShell::NothingRunsBeforeAStart() {
    platform::QtShell shell;
    QVERIFY(!shell.Running());
}

void tst_QtShell::TellsHowThePackageEnded_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<std::optional<int>>("exitCode");
    // An empty exit code stands for an end by signal, whether the script killed itself or the test
    // stopped it.
    QTest::newRow("unpacked") << QByteArray("exit 0\n") << false << std::optional<int>(0);
    QTest::newRow("failed") << QByteArray("echo 'Extraction failed.' >&2\nexit 1\n") << false
                            << std::optional<int>(1);
    // The shell sends itself SIGKILL, so it has no exit code even though the test never called
    // Stop.
    QTest::newRow("killed by itself")
        << QByteArray("kill -9 $$\n") << false << std::optional<int>();
    QTest::newRow("stopped while it runs")
        << QByteArray("sleep 30\n") << true << std::optional<int>();
}

void tst_QtShell::TellsHowThePackageEnded() {
    QFETCH(QByteArray, script);
    QFETCH(bool, stopped);
    QFETCH(std::optional<int>, exitCode);
    QVERIFY(WriteScript(application_->filePath("tembal.exe"), script));
    platform::QtShell shell;
    QCOMPARE(shell.ExitCode(), std::optional<int>());  // nothing started yet
    QString error;
    QVERIFY2(shell.Start("tembal.exe", application_->path(), &error), qPrintable(error));
    if (stopped) {
        QVERIFY(shell.Running());
        QCOMPARE(shell.ExitCode(), std::optional<int>());  // still running
        // Stop ends the 30-second sleep well before the timeout below.
        shell.Stop();
    }
    // Every row waits for the end before reading the exit code, which stays empty while the script
    // runs.
    QTRY_VERIFY_WITH_TIMEOUT(!shell.Running(), EndTimeoutMs);
    QCOMPARE(shell.ExitCode(), exitCode);
}

QTEST_GUILESS_MAIN(tst_QtShell)
#include "tst_QtShell.moc"
