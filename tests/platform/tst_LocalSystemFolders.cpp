// The Windows and system folders: $WINDIR, or a folder of the user's own made on demand.
// HOME points into a temporary folder, so that nothing is made in the real one.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/LocalSystemFolders.h"

class tst_LocalSystemFolders : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void UsesWindir_data();
    void UsesWindir();
    void MakesAFolderOfTheUsersOwnWithoutWindir_data();
    void MakesAFolderOfTheUsersOwnWithoutWindir();
    void KeepsAnExistingSystemIni();

  private:
    QString UserWindows() const;
    std::unique_ptr<QTemporaryDir> home_;
    // HOME as it was before the test, put back by cleanup; an unset HOME comes back set but empty.
    QByteArray previousHome_;
};

// Each test gets a fresh, empty home; with XDG_DATA_HOME unset and test mode on, the generic data
// location is derived inside it, and WINDIR is unset so that a value from the surrounding
// environment never reaches a row.
void tst_LocalSystemFolders::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    previousHome_ = qgetenv("HOME");
    qputenv("HOME", home_->path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    QStandardPaths::setTestModeEnabled(true);
    qunsetenv("WINDIR");
}

// The temporary home itself stays until the next init replaces home_, which removes the folder
// then.
void tst_LocalSystemFolders::cleanup() {
    qunsetenv("WINDIR");
    qputenv("HOME", previousHome_);
}

// Where the folder of the user's own is expected when WINDIR gives none: under the generic data
// location, which init points into the temporary home.
QString tst_LocalSystemFolders::UserWindows() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/Orvalen/windows";
}

void tst_LocalSystemFolders::UsesWindir_data() {
    QTest::addColumn<QString>("windir");
    QTest::newRow("plain") << "win";
    QTest::newRow("with a trailing slash") << "win/";
}

void tst_LocalSystemFolders::UsesWindir() {
    QFETCH(QString, windir);
    QVERIFY(QDir(home_->path()).mkdir("win"));
    // Set with or without a trailing slash; either way the Windows folder must read "<home>/win",
    // with no slash.
    qputenv("WINDIR", (home_->path() + '/' + windir).toLocal8Bit());
    platform::LocalSystemFolders folders;
    QCOMPARE(folders.WindowsFolder(), home_->filePath("win"));
    QCOMPARE(folders.SystemFolder(), home_->filePath("win/system32"));
    QVERIFY(QFileInfo(home_->filePath("win/system32")).isDir());
    // A Windows folder of the system's is used as it is: no system.ini is made there.
    QVERIFY(!QFile::exists(home_->filePath("win/system.ini")));
    QVERIFY(!QFile::exists(UserWindows()));
}

void tst_LocalSystemFolders::MakesAFolderOfTheUsersOwnWithoutWindir_data() {
    QTest::addColumn<bool>("setEmpty");
    QTest::newRow("WINDIR not set") << false;
    QTest::newRow("WINDIR empty") << true;
}

void tst_LocalSystemFolders::MakesAFolderOfTheUsersOwnWithoutWindir() {
    QFETCH(bool, setEmpty);
    // An empty WINDIR must be treated as one not set.
    if (setEmpty)
        qputenv("WINDIR", "");
    // Guards that the expected folder really lies inside the temporary home before anything is
    // made there.
    QVERIFY(UserWindows().startsWith(home_->path()));
    platform::LocalSystemFolders folders;
    QCOMPARE(folders.WindowsFolder(), UserWindows());
    QFile ini(UserWindows() + "/system.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The system.ini made on demand is empty.
    QCOMPARE(ini.size(), 0);
    QCOMPARE(folders.SystemFolder(), UserWindows() + "/system32");
    QVERIFY(QFileInfo(UserWindows() + "/system32").isDir());
}

void tst_LocalSystemFolders::KeepsAnExistingSystemIni() {
    QVERIFY(QDir().mkpath(UserWindows()));
    QFile ini(UserWindows() + "/system.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Written with CRLF line ends, so the comparison below checks the bytes are kept as they were,
    // not rewritten.
    ini.write("[drivers32]\r\nmsacm.l3acm=other.acm\r\n");
    ini.close();
    platform::LocalSystemFolders folders;
    QCOMPARE(folders.WindowsFolder(), UserWindows());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), QByteArray("[drivers32]\r\nmsacm.l3acm=other.acm\r\n"));
}

QTEST_GUILESS_MAIN(tst_LocalSystemFolders)
#include "tst_LocalSystemFolders.moc"
