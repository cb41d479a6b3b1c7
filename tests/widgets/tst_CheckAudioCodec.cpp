// The codec step over the real system folders with $WINDIR set to a temporary folder, the
// real INI files, and the doubles for messages, events and the end of the program.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/CheckAudioCodec.h"
#include "platform/LocalSystemFolders.h"
#include "tests/doubles/Doubles.h"
#include "tests/fixtures/Files.h"

namespace {

// The older codec is longer than the new one, so the whole-file comparison at the end also fails
// if the copy leaves the old file's tail behind.
const QByteArray Codec = "codec bytes";
const QByteArray OlderCodec = "an older codec, longer than the new one";
// The message that asks for a restart, word for word.
const QString RestartMessage = QStringLiteral(
    "Se ha actualizado un archivo de la aplicación. Deberá reiniciar el sistema para que la "
    "aplicación se ejecute adecuadamente.");

}  // namespace

class tst_CheckAudioCodec : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void RegistersAMissingCodecAndInstallsTheFile_data();
    void RegistersAMissingCodecAndInstallsTheFile();
};

// Runs after every row, so the temporary WINDIR does not outlive its folder or reach later tests.
void tst_CheckAudioCodec::cleanup() {
    qunsetenv("WINDIR");
}

void tst_CheckAudioCodec::RegistersAMissingCodecAndInstallsTheFile_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QByteArray>("expectedIni");
    QTest::addColumn<bool>("message");

    // The expected file whenever the key is added in a fresh section or rewritten from an empty
    // value: the section header and the key with CRLF endings.
    const QByteArray registered = "[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n";
    // The key goes at the end of its own section, after wave=a and before the blank line that
    // precedes [mci].
    QTest::newRow("key missing")
        << QByteArray("[boot]\r\nshell=x\r\n\r\n[drivers32]\r\nwave=a\r\n\r\n[mci]\r\n") << false
        << QByteArray(
               "[boot]\r\nshell=x\r\n\r\n[drivers32]\r\nwave=a\r\nmsacm.l3acm=l3codecx.acm"
               "\r\n\r\n[mci]\r\n")
        << true;
    // With no [drivers32] section one is appended after the existing text.
    QTest::newRow("section missing") << QByteArray("[boot]\r\nshell=x\r\n") << false
                                     << QByteArray("[boot]\r\nshell=x\r\n") + registered << true;
    QTest::newRow("empty system.ini") << QByteArray() << false << registered << true;
    QTest::newRow("empty value") << QByteArray("[drivers32]\r\nmsacm.l3acm=\r\n") << false
                                 << registered << true;
    // A value of spaces counts as empty, and the whole line is rewritten without the spaces around
    // the equals sign.
    QTest::newRow("blank value") << QByteArray("[drivers32]\r\nmsacm.l3acm =  \r\n") << false
                                 << registered << true;
    // The key's own spelling is kept when only its quoted empty value is replaced.
    QTest::newRow("quoted empty value")
        << QByteArray("[drivers32]\r\nMsacm.L3acm=\"\"\r\n") << false
        << QByteArray("[drivers32]\r\nMsacm.L3acm=l3codecx.acm\r\n") << true;
    QTest::newRow("read-only system.ini is made writable first")
        << QByteArray("[drivers32]\r\n") << true << registered << true;
    // A different codec is kept byte for byte, LF ending included, and no message is shown.
    QTest::newRow("another codec is left alone")
        << QByteArray("[drivers32]\r\nmsacm.l3acm=mp3codec.acm\n") << false
        << QByteArray("[drivers32]\r\nmsacm.l3acm=mp3codec.acm\n") << false;
    // The key, section and value match whatever their case, so nothing is rewritten and no message
    // comes.
    QTest::newRow("ours already, in another case")
        << QByteArray("[DRIVERS32]\r\nMSACM.L3ACM = L3CODECX.ACM") << false
        << QByteArray("[DRIVERS32]\r\nMSACM.L3ACM = L3CODECX.ACM") << false;
}

// Whatever the INI file held, the codec file is copied over the older one and the package's
// copy deleted; the message, when there is one, comes before the copy.
void tst_CheckAudioCodec::RegistersAMissingCodecAndInstallsTheFile() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, readOnly);
    QFETCH(QByteArray, expectedIni);
    QFETCH(bool, message);
    QTemporaryDir application;
    QTemporaryDir windows;
    QVERIFY(application.isValid() && windows.isValid());
    QVERIFY(QDir(application.path()).mkdir("Files"));
    QVERIFY(fixtures::WriteBytes(application.filePath("Files/nsnmm.snc"), Codec));
    QVERIFY(QDir(windows.path()).mkdir("system32"));
    QVERIFY(fixtures::WriteBytes(windows.filePath("system32/l3codecx.acm"), OlderCodec));
    const QString systemIni = windows.filePath("system.ini");
    QVERIFY(fixtures::WriteBytes(systemIni, ini));
    if (readOnly)
        QVERIFY(QFile::setPermissions(systemIni, QFileDevice::ReadOwner));
    // WINDIR points the real system folders at the temporary Windows folder, for system.ini and
    // system32 alike.
    qputenv("WINDIR", windows.path().toLocal8Bit());

    doubles::TestServices doubles;
    // The real folders object replaces the folders double; every other service stays a double.
    platform::LocalSystemFolders folders;
    platform::Services services{doubles.sound,    doubles.messages,    doubles.events,
                                doubles.pictures, doubles.clock,       doubles.process,
                                doubles.display,  doubles.instance,    doubles.shell,
                                folders,          doubles.screenSaver, doubles.settings};
    QByteArray codecWhileShown;
    // The codec file is read at the moment the message shows, so the test can tell whether the
    // copy came before or after it.
    doubles.messages.onShow = [&](const QString&) {
        codecWhileShown = fixtures::ReadBytes(windows.filePath("system32/l3codecx.acm"));
    };
    // The step is expected to succeed in every row, whether or not a restart is asked for.
    QVERIFY(CheckAudioCodec(services, application.path()));

    QCOMPARE(fixtures::ReadBytes(systemIni), expectedIni);
    // Holds in every row, including the one where system.ini began read-only.
    QVERIFY(QFile::permissions(systemIni) & QFileDevice::WriteOwner);
    QCOMPARE(doubles.messages.shown, message ? QStringList{RestartMessage} : QStringList());
    if (message)
        QCOMPARE(codecWhileShown, OlderCodec);
    QCOMPARE(fixtures::ReadBytes(windows.filePath("system32/l3codecx.acm")), Codec);
    QVERIFY(!QFile::exists(application.filePath("Files/nsnmm.snc")));
    QVERIFY(doubles.events.calls >= 2);
    // Even when a restart is asked for, the program is not ended.
    QVERIFY(!doubles.process.Ended());
}

QTEST_MAIN(tst_CheckAudioCodec)
#include "tst_CheckAudioCodec.moc"
