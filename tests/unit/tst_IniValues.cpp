// The program's INI routines over real files: an empty value reads as the default, and a
// write goes through whether or not anyone looks at its result.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/IniValues.h"

class tst_IniValues : public QObject {
    Q_OBJECT
  private slots:
    void ReadsAValueOrTheDefault_data();
    void ReadsAValueOrTheDefault();
    void WritesAValue();
};

// Values come back without the blanks around them. A missing key gives the default with its
// trailing blanks cut, but a default made only of blanks comes back unchanged.
void tst_IniValues::ReadsAValueOrTheDefault_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("value") << QByteArray("[s]\r\nk= v \r\n") << "d"
                           << "v";
    QTest::newRow("empty value gives the default") << QByteArray("[s]\r\nk=\r\n") << "d"
                                                   << "d";
    QTest::newRow("missing key gives the default without its trailing blanks")
        << QByteArray("[s]\r\n") << " d  "
        << " d";
    QTest::newRow("a default of blanks only comes back whole") << QByteArray("[s]\r\n") << "  "
                                                               << "  ";
    QTest::newRow("no default") << QByteArray() << QString() << QString();
    // A 300-character value is expected back as its first 254 characters.
    QTest::newRow("a value fills the buffer but its last character")
        << "[s]\r\nk=" + QByteArray(300, 'x') + "\r\n"
        << "" << QString(254, 'x');
}

void tst_IniValues::ReadsAValueOrTheDefault() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);
    // Each row writes its own system.ini in a fresh folder, so rows share nothing.
    QTemporaryDir folder;
    QFile file(folder.filePath("system.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    // Section "s" and key "k" are the same in every row; only the file content and the default
    // change.
    QCOMPARE(modComun::ReadIniValue(file.fileName(), "s", "k", defaultValue), expected);
}

void tst_IniValues::WritesAValue() {
    QTemporaryDir folder;
    const QString path = folder.filePath("system.ini");
    // The file does not exist yet and reads as empty. The write creates it, and the second read
    // finds the value.
    QCOMPARE(modComun::ReadIniValue(path, "drivers32", "msacm.l3acm"), QString());
    modComun::WriteIniValue(path, "drivers32", "msacm.l3acm", "l3codecx.acm");
    QCOMPARE(modComun::ReadIniValue(path, "drivers32", "msacm.l3acm"), QString("l3codecx.acm"));
}

QTEST_GUILESS_MAIN(tst_IniValues)
#include "tst_IniValues.moc"
