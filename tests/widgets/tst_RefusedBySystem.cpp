// Files and folders that the system refuses to the person running the program: written,
// read or deleted against their permissions. Only a user other than root is refused (root
// passes every permission check), so these run as such a user: test.sh runs them so as
// root, and as root they are skipped. The set-up runs with the platform doubles over the
// real file system; the prayer's files are read by the program's own readers.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/CheckAudioCodec.h"
#include "app/UninstallLog.h"
#include "app/frmCarga.h"
#include "media/CaptionFile.h"
#include "sequence/LoadStepScript.h"
#include "tests/doubles/Doubles.h"
#include "tests/fixtures/Files.h"

namespace {

const QByteArray Codec = "codec bytes";
const QString SetUpFailed =
    QStringLiteral("No se ha podido completar la preparación de la aplicación.\r");

constexpr QFileDevice::Permissions ReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions WriteOnlyFile = QFileDevice::WriteOwner;

#define SKIP_FOR_ROOT()                                                                 \
    do {                                                                                \
        if (::geteuid() == 0)                                                           \
            QSKIP(                                                                      \
                "root passes every permission check; test.sh runs this test as a user " \
                "that is not root");                                                    \
    } while (false)

}  // namespace

class tst_RefusedBySystem : public QObject {
    Q_OBJECT
  private slots:
    void ARefusedSetUpStepNamesItsFileAndKeepsThePackage_data();
    void ARefusedSetUpStepNamesItsFileAndKeepsThePackage();
    void AReadOnlySystemIniIsMadeWritableAndTheCodecRegistered();
    void AnUnreadableScriptIsReportedAndNotPrayed_data();
    void AnUnreadableScriptIsReportedAndNotPrayed();
    void AnUnreadableCaptionFileGivesNoCaption();
};

// Each row takes one permission away at a step of the first-run set-up: the step fails with
// the system's reason in the set-up's message, which names the file; the program ends with
// 1, the package stays for the next start, and the steps before stay done.
void tst_RefusedBySystem::ARefusedSetUpStepNamesItsFileAndKeepsThePackage_data() {
    QTest::addColumn<QString>("taken");  // what loses a permission
    QTest::addColumn<QString>("named");  // the file the message names
    QTest::addColumn<bool>("codecInstalled");
    QTest::newRow("application folder read-only: no new log") << "application"
                                                              << "UNST.DAT" << true;
    QTest::newRow("system folder read-only: no codec copy") << "system32"
                                                            << "l3codecx.acm" << false;
    QTest::newRow("Files folder read-only: the codec's copy stays") << "Files"
                                                                    << "Files/nsnmm.snc" << true;
    QTest::newRow("uninstall log write-only: unreadable") << "ST6UNST.LOG"
                                                          << "ST6UNST.LOG" << true;
    QTest::newRow("codec in the package unreadable") << "Files/nsnmm.snc"
                                                     << "Files/nsnmm.snc" << false;
}

void tst_RefusedBySystem::ARefusedSetUpStepNamesItsFileAndKeepsThePackage() {
    SKIP_FOR_ROOT();
    QFETCH(QString, taken);
    QFETCH(QString, named);
    QFETCH(bool, codecInstalled);
    QTemporaryDir application;
    QTemporaryDir windows;
    QVERIFY(application.isValid() && windows.isValid());
    const QDir folder(application.path());
    const QByteArray log = UninstallLog::EncodeLines(fixtures::InstalledLog(folder.path()));
    QVERIFY(fixtures::WriteBytes(folder.filePath("tembal.exe"), "#!/bin/sh\n"));
    QVERIFY(fixtures::WriteBytes(folder.filePath("ST6UNST.LOG"), log));
    QVERIFY(folder.mkpath("Files") && folder.mkpath("Help"));
    QVERIFY(fixtures::WriteBytes(folder.filePath("Files/nsnmm.snc"), Codec));
    QVERIFY(fixtures::WriteBytes(folder.filePath("Help/orvalen.htm"), "<html></html>"));
    QVERIFY(QDir(windows.path()).mkdir("system32"));
    QVERIFY(fixtures::WriteBytes(windows.filePath("system.ini"),
                                 "[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n"));
    doubles::TestServices platform;
    platform.folders.windows = windows.path();
    platform.folders.system = windows.filePath("system32");
    platform.clock.monotonicStepMs = 1000;

    const QString takenPath = taken == "system32"      ? windows.filePath("system32")
                              : taken == "application" ? folder.path()
                                                       : folder.filePath(taken);
    const QFileDevice::Permissions before = QFile::permissions(takenPath);
    const auto giveBack = qScopeGuard([&] { QFile::setPermissions(takenPath, before); });
    QVERIFY(QFile::setPermissions(takenPath,
                                  QFileInfo(takenPath).isDir() ? ReadOnlyFolder : WriteOnlyFile));

    frmCarga window(platform.services);
    window.WaitTickMs = 0;
    QVERIFY(!window.Load(folder.path()));
    QCOMPARE(platform.process.lastExitCode, 1);
    QCOMPARE(platform.messages.shown.size(), 1);
    const QString message = platform.messages.shown.first();
    QVERIFY2(message.startsWith(SetUpFailed), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\"%1\"").arg(
                 named == "l3codecx.acm" ? windows.filePath("system32/l3codecx.acm")
                                         : folder.filePath(named))),
             qPrintable(message));
    // The system's reason, as it gave it: the refusal came from the permissions.
    QVERIFY2(message.contains(QStringLiteral("(Permission denied)")), qPrintable(message));

    QVERIFY(QFile::setPermissions(takenPath, before));
    QCOMPARE(fixtures::ReadBytes(folder.filePath("tembal.exe")), QByteArray("#!/bin/sh\n"));
    QCOMPARE(fixtures::ReadBytes(folder.filePath("ST6UNST.LOG")), log);
    QVERIFY(!QFile::exists(folder.filePath("UNST.DAT")));
    QCOMPARE(fixtures::ReadBytes(windows.filePath("system32/l3codecx.acm")),
             codecInstalled ? Codec : QByteArray("<missing>"));
}

// The installer may leave system.ini read-only; the codec step makes it writable before it
// registers the codec there. Root could write it anyway: only here does it show.
void tst_RefusedBySystem::AReadOnlySystemIniIsMadeWritableAndTheCodecRegistered() {
    SKIP_FOR_ROOT();
    QTemporaryDir application;
    QTemporaryDir windows;
    QVERIFY(application.isValid() && windows.isValid());
    QVERIFY(QDir(application.path()).mkpath("Files"));
    QVERIFY(fixtures::WriteBytes(application.filePath("Files/nsnmm.snc"), Codec));
    QVERIFY(QDir(windows.path()).mkdir("system32"));
    const QString ini = windows.filePath("system.ini");
    QVERIFY(fixtures::WriteBytes(ini, "[boot]\r\nshell=explorer.exe\r\n"));
    QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    // Proof that the system refuses this user the file as it is.
    QVERIFY(!QFile(ini).open(QIODevice::Append));

    doubles::TestServices platform;
    platform.folders.windows = windows.path();
    platform.folders.system = windows.filePath("system32");
    QVERIFY(CheckAudioCodec(platform.services, application.path()));
    QCOMPARE(fixtures::ReadBytes(ini),
             QByteArray("[boot]\r\nshell=explorer.exe\r\n[drivers32]\r\nmsacm.l3acm=l3codecx.acm"
                        "\r\n"));
    QCOMPARE(platform.messages.shown, QStringList{AudioCodec::RestartMessage});
    QCOMPARE(fixtures::ReadBytes(windows.filePath("system32/l3codecx.acm")), Codec);
}

// A script the person may not read, or in a Files folder the person may not enter, is
// reported like a missing one, and leaves no prayer to start.
void tst_RefusedBySystem::AnUnreadableScriptIsReportedAndNotPrayed_data() {
    QTest::addColumn<bool>("wholeFolder");
    QTest::newRow("script write-only") << false;
    QTest::newRow("Files folder without permissions") << true;
}

void tst_RefusedBySystem::AnUnreadableScriptIsReportedAndNotPrayed() {
    SKIP_FOR_ROOT();
    QFETCH(bool, wholeFolder);
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString script = files.filePath("via1.gui");
    QVERIFY(fixtures::WriteBytes(script, "0010101020101041"));
    const QString taken = wholeFolder ? files.path() : script;
    const QFileDevice::Permissions before = QFile::permissions(taken);
    const auto giveBack = qScopeGuard([&] { QFile::setPermissions(taken, before); });
    QVERIFY(QFile::setPermissions(taken, wholeFolder ? QFileDevice::Permissions() : WriteOnlyFile));
    QVERIFY(!QFile(script).open(QIODevice::ReadOnly));

    PrayerState state;
    state.FilesPath = files.path() + "/";
    state.Mode = Modes::WayOfTheCross;
    state.DayIndex = 2;
    doubles::RecordingMessageBoxes messages;
    LoadStepScript(state, state.FilesPath, StepScriptName(state, state), messages);
    QCOMPARE(messages.shown, QStringList{MissingScriptMessage("via1.gui")});
    QVERIFY(!state.ScriptLoaded());
}

void tst_RefusedBySystem::AnUnreadableCaptionFileGivesNoCaption() {
    SKIP_FOR_ROOT();
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString captions = files.filePath("TexImage.dat");
    QByteArray record("Primer misterio");
    record.append(QByteArray(CaptionFile::RecordLength - record.size(), ' '));
    QVERIFY(fixtures::WriteBytes(captions, record));
    QCOMPARE(CaptionFile::ReadCaption(captions, 1), std::optional<QString>("Primer misterio"));
    QVERIFY(QFile::setPermissions(captions, WriteOnlyFile));
    QCOMPARE(CaptionFile::ReadCaption(captions, 1), std::optional<QString>());
}

QTEST_MAIN(tst_RefusedBySystem)
#include "tst_RefusedBySystem.moc"
