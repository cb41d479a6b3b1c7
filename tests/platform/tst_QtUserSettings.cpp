// The user's settings in their own file: where it lies (the user's configuration folder,
// never the application folder), each value kept at once for a later program to read, and
// a file that cannot be read or written taken for one without values.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/QtUserSettings.h"

class tst_QtUserSettings : public QObject {
    Q_OBJECT
  private slots:
    void LiesInTheUsersConfigurationFolder();
    void KeptAtOnceForTheNextProgram();
    void AFileThatIsNoSettingsFileReadsEmpty();
};

void tst_QtUserSettings::LiesInTheUsersConfigurationFolder() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    platform::QtUserSettings settings;
    QCOMPARE(settings.Path(), home.filePath("Orvalen/Orvalen.conf"));
    settings.SetValue("speech/pace", "0.85");
    QVERIFY(QFile::exists(home.filePath("Orvalen/Orvalen.conf")));
}

void tst_QtUserSettings::KeptAtOnceForTheNextProgram() {
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.conf");
    platform::QtUserSettings first(path);
    QCOMPARE(first.Value("speech/pace"), QString());
    first.SetValue("speech/pace", "1.15");
    first.SetValue("text/size", "2");
    // Already in the file, with no orderly end of the first: what a killed program leaves.
    const QByteArray written = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY2(written.contains("pace=1.15"), written.constData());
    platform::QtUserSettings second(path);
    QCOMPARE(second.Value("speech/pace"), QStringLiteral("1.15"));
    QCOMPARE(second.Value("text/size"), QStringLiteral("2"));
    second.SetValue("speech/pace", "0.75");
    QCOMPARE(first.Value("speech/pace"), QStringLiteral("0.75"));
}

void tst_QtUserSettings::AFileThatIsNoSettingsFileReadsEmpty() {
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.conf");
    QVERIFY(QDir().mkpath(path));  // a folder where the file would be
    platform::QtUserSettings settings(path);
    settings.SetValue("speech/pace", "0.85");
    QCOMPARE(settings.Value("speech/pace"), QString());
    QFile binary(folder.filePath("binary.conf"));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("\0\xff\xfe[\n=\0", 8));
    binary.close();
    QCOMPARE(platform::QtUserSettings(binary.fileName()).Value("speech/pace"), QString());
}

QTEST_GUILESS_MAIN(tst_QtUserSettings)
#include "tst_QtUserSettings.moc"
