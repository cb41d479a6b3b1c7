// The INI reader and writer with the Windows rules, over bytes and over real files made
// in a temporary folder.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Profile.h"

namespace {

// Buffer size of 255 characters, large enough that no value in the rows below is cut; the rows
// that test cutting pass a smaller size of their own.
constexpr int Buffer = 255;

}  // namespace

// Each private slot is a Qt Test case; a slot named X_data supplies rows, and the slot X runs once
// per row, fetching the columns by name.
class tst_Profile : public QObject {
    Q_OBJECT
  private slots:
    void ReadsAsWindowsDoes_data();
    void ReadsAsWindowsDoes();
    void WritesAsWindowsDoes_data();
    void WritesAsWindowsDoes();
    void AWrittenValueReadsBack_data();
    void AWrittenValueReadsBack();
    void AMissingFileReadsAsEmptyAndIsCreatedByAWrite();
    void AWriteKeepsTheFilesPermissions();
    void AFileThatCannotBeWrittenFailsAndStaysAsItWas();
};

// Each row gives the INI bytes, the section and key looked up, the default, the buffer size in
// characters counting the terminating NUL, and the string that ReadValue must return.
void tst_Profile::ReadsAsWindowsDoes_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<QString>("expected");

    // Two sections with CR LF ends and the key in the second, so a lookup has to pass over a whole
    // earlier section first.
    const QByteArray drivers = "[boot]\r\nshell=x\r\n[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n";
    QTest::newRow("plain") << drivers << "drivers32"
                           << "msacm.l3acm"
                           << "" << Buffer << "l3codecx.acm";
    QTest::newRow("section name in another case") << drivers << "DRIVERS32"
                                                  << "msacm.l3acm"
                                                  << "" << Buffer << "l3codecx.acm";
    QTest::newRow("key name in another case") << drivers << "drivers32"
                                              << "MSACM.L3ACM"
                                              << "" << Buffer << "l3codecx.acm";
    // These bytes are not UTF-8: the row expects them read as Windows-1252, and the names matched
    // without regard to case, accented letters included.
    QTest::newRow("names with accents in another case")
        << QByteArray("[A\xf1o]\r\nCanci\xf3n=s\xed\r\n") << QString::fromUtf8("AÑO")
        << QString::fromUtf8("CANCIÓN") << "" << Buffer << QString::fromUtf8("sí");
    // Spaces and tabs around the brackets, the section name, the key and the value are all
    // trimmed; the next row shows that blanks inside the value stay.
    QTest::newRow("blanks around names and value")
        << QByteArray("  [ drivers32 ]  \r\n \t msacm.l3acm \t=  l3codecx.acm \t\r\n")
        << "drivers32"
        << "msacm.l3acm"
        << "" << Buffer << "l3codecx.acm";
    QTest::newRow("blanks inside the value stay") << QByteArray("[s]\r\nk= a  b \r\n") << "s"
                                                  << "k"
                                                  << "" << Buffer << "a  b";
    QTest::newRow("value holding =") << QByteArray("[s]\r\nk=a=b\r\n") << "s"
                                     << "k"
                                     << "" << Buffer << "a=b";
    // One matching pair of outer quotes, double or single, is removed, and the blanks that were
    // inside the pair are kept.
    QTest::newRow("double quotes removed") << QByteArray("[s]\r\nk=\" a b \"\r\n") << "s"
                                           << "k"
                                           << "" << Buffer << " a b ";
    QTest::newRow("single quotes removed") << QByteArray("[s]\r\nk='a'\r\n") << "s"
                                           << "k"
                                           << "" << Buffer << "a";
    // Only the outermost pair goes, so the value ""a"" comes back as "a" with its inner quotes.
    QTest::newRow("only one pair removed") << QByteArray("[s]\r\nk=\"\"a\"\"\r\n") << "s"
                                           << "k"
                                           << "" << Buffer << "\"a\"";
    QTest::newRow("quotes that do not match stay") << QByteArray("[s]\r\nk=\"a'\r\n") << "s"
                                                   << "k"
                                                   << "" << Buffer << "\"a'";
    QTest::newRow("quotes inside stay") << QByteArray("[s]\r\nk=a\"b\"\r\n") << "s"
                                        << "k"
                                        << "" << Buffer << "a\"b\"";
    // A single quote character cannot pair with itself, so it is returned as it stands.
    QTest::newRow("a lone quote stays") << QByteArray("[s]\r\nk=\"\r\n") << "s"
                                        << "k"
                                        << "" << Buffer << "\"";
    // An empty value, quoted or not, comes back empty; the default "d" is used only when the key
    // is not found.
    QTest::newRow("quoted empty value is empty") << QByteArray("[s]\r\nk=\"\"\r\n") << "s"
                                                 << "k"
                                                 << "d" << Buffer << "";
    QTest::newRow("empty value is empty, not the default") << QByteArray("[s]\r\nk=\r\n") << "s"
                                                           << "k"
                                                           << "d" << Buffer << "";
    // A line whose first non-blank character is a semicolon is a comment, even when it is
    // indented.
    QTest::newRow("comment line is no key")
        << QByteArray("[s]\r\n ; k=commented\r\nk=real\r\n") << "s"
        << "k"
        << "" << Buffer << "real";
    QTest::newRow("line without = is no key") << QByteArray("[s]\r\nk\r\nk=real\r\n") << "s"
                                              << "k"
                                              << "" << Buffer << "real";
    QTest::newRow("line without = only: default") << QByteArray("[s]\r\nk\r\n") << "s"
                                                  << "k"
                                                  << "d" << Buffer << "d";
    // Key names are compared without regard to case, so K matches as well, and the first line that
    // matches is the one read.
    QTest::newRow("first matching key wins") << QByteArray("[s]\r\nk=first\r\nK=second\r\n") << "s"
                                             << "k"
                                             << "" << Buffer << "first";
    // [S] names the same section as [s]; the lookup stops at the first of them, which holds no k,
    // so the row expects the default and not "second".
    QTest::newRow("first matching section wins")
        << QByteArray("[s]\r\nother=1\r\n[S]\r\nk=second\r\n") << "s"
        << "k"
        << "d" << Buffer << "d";
    // A section ends at the next header, so the k under [t] is not part of [s].
    QTest::newRow("a key of the next section is not in it")
        << QByteArray("[s]\r\n[t]\r\nk=t's\r\n") << "s"
        << "k"
        << "d" << Buffer << "d";
    QTest::newRow("a key before any section is in none") << QByteArray("k=none\r\n[s]\r\n") << "s"
                                                         << "k"
                                                         << "d" << Buffer << "d";
    QTest::newRow("missing key") << drivers << "drivers32"
                                 << "wave"
                                 << "def" << Buffer << "def";
    QTest::newRow("missing section") << drivers << "mci"
                                     << "k"
                                     << "def" << Buffer << "def";
    QTest::newRow("empty file") << QByteArray() << "s"
                                << "k"
                                << "def" << Buffer << "def";
    // Only trailing blanks are removed from the default: "  de f \t " comes back as "  de f".
    QTest::newRow("default loses its trailing blanks only") << QByteArray() << "s"
                                                            << "k"
                                                            << "  de f \t " << Buffer << "  de f";
    // A buffer of 5 holds 4 characters and the NUL, so "abcdefgh" comes back as "abcd"; the next
    // row shows that a 4-character value fits exactly.
    QTest::newRow("value cut to the buffer less one") << QByteArray("[s]\r\nk=abcdefgh\r\n") << "s"
                                                      << "k"
                                                      << "" << 5 << "abcd";
    QTest::newRow("value that fits the buffer") << QByteArray("[s]\r\nk=abcd\r\n") << "s"
                                                << "k"
                                                << "" << 5 << "abcd";
    // The default is cut the same way: a buffer of 4 leaves room for three characters.
    QTest::newRow("default cut to the buffer less one") << QByteArray() << "s"
                                                        << "k"
                                                        << "abcdefgh" << 4 << "abc";
    // A buffer of 1 has room only for the NUL, so the result is empty.
    QTest::newRow("buffer of one holds only the NUL") << QByteArray("[s]\r\nk=abc\r\n") << "s"
                                                      << "k"
                                                      << "" << 1 << "";
    QTest::newRow("LF line ends and no end on the last line") << QByteArray("[s]\nj=1\nk=2") << "s"
                                                              << "k"
                                                              << "" << Buffer << "2";
    // Text after the closing bracket of a header is ignored, and the section still matches.
    QTest::newRow("section header with a comment after it")
        << QByteArray("[s] ; note\r\nk=v\r\n") << "s"
        << "k"
        << "" << Buffer << "v";
    QTest::newRow("Windows-1252 value") << QByteArray("[s]\r\nk=\x80 \xf1\r\n") << "s"
                                        << "k"
                                        << "" << Buffer << QString::fromUtf8("€ ñ");
}

// ReadValue works on bytes alone, so these rows need no file on disk.
void tst_Profile::ReadsAsWindowsDoes() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(int, bufferSize);
    QFETCH(QString, expected);
    QCOMPARE(Profile::ReadValue(ini, section, key, defaultValue, bufferSize), expected);
}

// Each row gives the INI bytes before the write, the section, key and value written, and the whole
// file expected afterwards, byte for byte.
void tst_Profile::WritesAsWindowsDoes_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty file") << QByteArray() << "drivers32"
                                << "msacm.l3acm"
                                << "l3codecx.acm"
                                << QByteArray("[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n");
    // A missing section is added at the end, straight after the last line, with no blank line in
    // between.
    QTest::newRow("missing section appended without a blank line")
        << QByteArray("[boot]\r\nshell=x\r\n") << "drivers32"
        << "k"
        << "v" << QByteArray("[boot]\r\nshell=x\r\n[drivers32]\r\nk=v\r\n");
    // A last line with no line end is given CR LF before the new section is appended.
    QTest::newRow("last line without an end")
        << QByteArray("[boot]\r\nshell=x") << "drivers32"
        << "k"
        << "v" << QByteArray("[boot]\r\nshell=x\r\n[drivers32]\r\nk=v\r\n");
    QTest::newRow("blank lines at the end stay before the new section")
        << QByteArray("[boot]\r\n\r\n") << "s"
        << "k"
        << "v" << QByteArray("[boot]\r\n\r\n[s]\r\nk=v\r\n");
    // The new key follows the last key line of its section, ahead of the blank line and comment
    // that trail it; the section is named in another case and still matches.
    QTest::newRow("new key after the last key of its section")
        << QByteArray("[drivers32]\r\nwave=a\r\nmidi=b\r\n\r\n; end\r\n[boot]\r\n") << "DRIVERS32"
        << "msacm.l3acm"
        << "l3codecx.acm"
        << QByteArray(
               "[drivers32]\r\nwave=a\r\nmidi=b\r\nmsacm.l3acm=l3codecx.acm\r\n\r\n; end\r\n"
               "[boot]\r\n");
    // When a section has no key line, the key goes straight after the header, ahead of the
    // section's comment and blank lines.
    QTest::newRow("new key right after the header of a section without keys")
        << QByteArray("[s]\r\n; note\r\n\r\n[t]\r\nk=t\r\n") << "s"
        << "k"
        << "v" << QByteArray("[s]\r\nk=v\r\n; note\r\n\r\n[t]\r\nk=t\r\n");
    QTest::newRow("new key in the last section") << QByteArray("[s]\r\na=1") << "s"
                                                 << "k"
                                                 << "v" << QByteArray("[s]\r\na=1\r\nk=v\r\n");
    // The line becomes key=value with its blanks dropped, keeps the file's spelling of the key and
    // stays in its place among the other keys.
    QTest::newRow("existing key keeps its place and spelling")
        << QByteArray("[Drivers32]\r\n  MSACM.L3ACM = old \r\nwave=a\r\n") << "drivers32"
        << "msacm.l3acm"
        << "l3codecx.acm" << QByteArray("[Drivers32]\r\nMSACM.L3ACM=l3codecx.acm\r\nwave=a\r\n");
    QTest::newRow("existing empty value") << QByteArray("[s]\r\nk=\r\n") << "s"
                                          << "k"
                                          << "v" << QByteArray("[s]\r\nk=v\r\n");
    QTest::newRow("only the first of two keys") << QByteArray("[s]\r\nk=1\r\nk=2\r\n") << "s"
                                                << "k"
                                                << "v" << QByteArray("[s]\r\nk=v\r\nk=2\r\n");
    // [S] after [t] is the same section in another case; only the first one, [s], changes, and the
    // key is added there even though [S] already holds a k.
    QTest::newRow("only the first of two sections")
        << QByteArray("[s]\r\na=1\r\n[t]\r\n[S]\r\nk=2\r\n") << "s"
        << "k"
        << "v" << QByteArray("[s]\r\na=1\r\nk=v\r\n[t]\r\n[S]\r\nk=2\r\n");
    QTest::newRow("a commented key is not the key")
        << QByteArray("[s]\r\n;k=old\r\n") << "s"
        << "k"
        << "v" << QByteArray("[s]\r\nk=v\r\n;k=old\r\n");
    // The value is written exactly as given, blanks and quotes included; a later read would strip
    // them.
    QTest::newRow("value exactly as given") << QByteArray("[s]\r\nk=old\r\n") << "s"
                                            << "k"
                                            << "  \"x\" " << QByteArray("[s]\r\nk=  \"x\" \r\n");
    // Lines the write leaves alone are copied as bytes, not decoded text, but each line end
    // becomes CR LF.
    QTest::newRow("other lines kept byte for byte, ends made CR LF")
        << QByteArray("; \xf1\x9d odd\n[s]\n  junk line  \nk=old\n") << "s"
        << "k"
        << "v" << QByteArray("; \xf1\x9d odd\r\n[s]\r\n  junk line  \r\nk=v\r\n");
}

void tst_Profile::WritesAsWindowsDoes() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(Profile::WriteValue(ini, section, key, value), expected);
}

// Reuses the writer's rows; the test fetches only ini, section and key, so the value and expected
// columns go unused.
void tst_Profile::AWrittenValueReadsBack_data() {
    WritesAsWindowsDoes_data();
}

// Whatever the file held, a value written with blanks trimmed and no quotes reads back.
void tst_Profile::AWrittenValueReadsBack() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, section);
    QFETCH(QString, key);
    // This holds even in rows where a later duplicate key or section exists, because the read
    // finds the same first occurrence that the write changed.
    const QByteArray written =
        Profile::WriteValue(ini, section, key, QStringLiteral("l3codecx.acm"));
    QCOMPARE(Profile::ReadValue(written, section, key, QString(), Buffer),
             QStringLiteral("l3codecx.acm"));
}

// A missing file reads as the default with its trailing blank cut, and the read must not create
// the file; the first write then creates it holding only the one section and key.
void tst_Profile::AMissingFileReadsAsEmptyAndIsCreatedByAWrite() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("system.ini"));
    QCOMPARE(Profile::ReadFileValue(path, "drivers32", "msacm.l3acm", "none ", Buffer),
             QStringLiteral("none"));
    QVERIFY(!QFile::exists(path));

    QVERIFY(Profile::WriteFileValue(path, "drivers32", "msacm.l3acm", "l3codecx.acm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n"));
    QCOMPARE(Profile::ReadFileValue(path, "drivers32", "msacm.l3acm", "", Buffer),
             QStringLiteral("l3codecx.acm"));
}

// The file is given owner read and write plus group read, then rewritten; the checks below confirm
// that the write leaves those bits as they were.
void tst_Profile::AWriteKeepsTheFilesPermissions() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("system.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[s]\r\nk=old\r\n");
    file.close();
    const QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(file.setPermissions(permissions));

    QVERIFY(Profile::WriteFileValue(path, "s", "k", "new"));
    // Owner, group and others; the "user" bits only repeat the owner's for the owner.
    const QFileDevice::Permissions ownerGroupOthers(0x7077);
    // Under the mask, the file must have exactly owner read, owner write and group read after the
    // write, no more and no fewer.
    QCOMPARE(int(QFile(path).permissions() & ownerGroupOthers), int(permissions));
    QCOMPARE(Profile::ReadFileValue(path, "s", "k", "", Buffer), QStringLiteral("new"));
}

// Neither path can be opened as a file for writing, so WriteFileValue must return false and leave
// nothing new on disk.
void tst_Profile::AFileThatCannotBeWrittenFailsAndStaysAsItWas() {
    QTemporaryDir folder;
    // A folder where the file should be, and a file in a folder that does not exist: both
    // fail for root too.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("system.ini")));
    QVERIFY(!Profile::WriteFileValue(folder.filePath("system.ini"), "s", "k", "v"));
    // The folder standing where the file should be is still a folder.
    QVERIFY(QFileInfo(folder.filePath("system.ini")).isDir());
    QVERIFY(!Profile::WriteFileValue(folder.filePath("missing/system.ini"), "s", "k", "v"));
    // The missing parent folder is not created, so the file is not there either.
    QVERIFY(!QFile::exists(folder.filePath("missing/system.ini")));
    // Hidden entries are listed too, so any temporary or partial file left behind by either failed
    // write would make this comparison fail.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"system.ini"});
}

// QTEST_GUILESS_MAIN makes a main that runs the slots without a GUI application; the moc include
// is needed because this .cpp declares a Q_OBJECT class.
QTEST_GUILESS_MAIN(tst_Profile)
#include "tst_Profile.moc"
