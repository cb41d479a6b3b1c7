// The rewrite of the installer's uninstall log, as lines in and lines out.
#include <QtTest>

#include "app/UninstallLog.h"

namespace {

// The install folder passed to every rewrite; the expected lines for Files and Help are built
// under it.
const QString Folder = QStringLiteral("/opt/Orvalen");

// Builds a QString from UTF-8 text, so the accented literals in this file arrive as written.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// A log as the installer leaves it: header lines, entries separated by blank lines, file
// entries followed by their note; the package is one of the files.
const QStringList Installed = {
    Q("%% Orvalen 0.1.0 %%"),
    Q("%% Archivo de registro de la instalación %%"),
    Q(""),
    Q("ACTION: CreateDir: \"/opt/Orvalen\""),
    Q(""),
    Q("ACTION: PrivateFile: \"/opt/Orvalen/orvalen\""),
    Q("(Archivo nuevo)"),
    Q(""),
    Q("ACTION: PrivateFile: \"/opt/Orvalen/TEMBAL.EXE\""),
    Q("(Archivo nuevo)"),
    Q(""),
    Q("ACTION: RegKey: \"HKEY_LOCAL_MACHINE\\Software\", \"Orvalen\""),
};

// The installed log without the package's entry: its line and note go; the blank line
// after them is copied without being looked at.
const QStringList InstalledWithoutPackage = {
    Installed[0], Installed[1], Installed[2], Installed[3],  Installed[4],
    Installed[5], Installed[6], Installed[7], Installed[10], Installed[11],
};

// The five lines of the documented example: a.i and b.t in Files, orvalen.htm in Help.
const QStringList ExampleLines = {
    Q("ACTION: CreateDir: \"/opt/Orvalen/Files\""),
    Q("ACTION: PrivateFile: \"/opt/Orvalen/Files/a.i\""),
    Q("ACTION: PrivateFile: \"/opt/Orvalen/Files/b.t\""),
    Q("ACTION: CreateDir: \"/opt/Orvalen/Help\""),
    Q("ACTION: PrivateFile: \"/opt/Orvalen/Help/orvalen.htm\""),
};
// The names in the Files folder, in the order the expected lines list them.
const QStringList ExampleFiles = {Q("a.i"), Q("b.t")};
const QStringList ExampleHelp = {Q("orvalen.htm")};

// All the rewrite appends when both folders are empty: their two CreateDir lines and no file
// lines.
const QStringList EmptyFolderLines = {
    Q("ACTION: CreateDir: \"/opt/Orvalen/Files\""),
    Q("ACTION: CreateDir: \"/opt/Orvalen/Help\""),
};

}  // namespace

class tst_UninstallLog : public QObject {
    Q_OBJECT
  private slots:
    void RewritesTheLog_data();
    void RewritesTheLog();
    void DecodesLines_data();
    void DecodesLines();
    void EncodesLinesWithCrLfInWindows1252();
};

// Each row gives the log lines before, the names in the Files and Help folders, and the lines
// RewriteLines must return.
void tst_UninstallLog::RewritesTheLog_data() {
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("help");
    QTest::addColumn<QStringList>("expected");

    // The package's entry leaves the installed log, and the lines for the folders and their files
    // are appended at the end.
    QTest::newRow("documented example")
        << Installed << ExampleFiles << ExampleHelp << InstalledWithoutPackage + ExampleLines;
    // Run on a log it has already rewritten, the rewrite gives the same lines back: the earlier
    // folder and file lines are dropped and appended once again.
    QTest::newRow("a rerun records each folder and file once")
        << InstalledWithoutPackage + ExampleLines << ExampleFiles << ExampleHelp
        << InstalledWithoutPackage + ExampleLines;
    // Earlier lines are dropped even when out of order or split up by other lines; all other lines
    // keep their order.
    QTest::newRow("a rerun drops the earlier lines wherever they are")
        << QStringList{ExampleLines[2], Q("x"), ExampleLines[0]} << ExampleFiles << ExampleHelp
        << QStringList{Q("x")} + ExampleLines;
    // A line for a file that is not in the current lists stays.
    QTest::newRow("a rerun keeps an earlier line of a file that is gone")
        << QStringList{Q("ACTION: PrivateFile: \"/opt/Orvalen/Files/old.i\"")} << ExampleFiles
        << ExampleHelp
        << QStringList{Q("ACTION: PrivateFile: \"/opt/Orvalen/Files/old.i\"")} + ExampleLines;
    // Only a line that holds the package's name in upper case counts as the package line, so lower
    // case and mixed case are kept.
    QTest::newRow("package named in lower case is kept")
        << QStringList{Q("ACTION: PrivateFile: \"/opt/Orvalen/tembal.exe\""), Q("(nota)"), Q("")}
        << QStringList() << QStringList()
        << QStringList{Q("ACTION: PrivateFile: \"/opt/Orvalen/tembal.exe\""), Q("(nota)"), Q("")} +
               EmptyFolderLines;
    QTest::newRow("mixed case is not the package")
        << QStringList{Q("Tembal.EXE"), Q("a")} << QStringList() << QStringList()
        << QStringList{Q("Tembal.EXE"), Q("a")} + EmptyFolderLines;
    QTest::newRow("two package lines in a row")
        << QStringList{Q("a"), Q("1 TEMBAL.EXE"), Q("2 TEMBAL.EXE"), Q("3 TEMBAL.EXE"), Q("b")}
        << QStringList() << QStringList()
        << QStringList{Q("a"), Q("3 TEMBAL.EXE"), Q("b")} + EmptyFolderLines;
    QTest::newRow("package line at the start")
        << QStringList{Q("TEMBAL.EXE"), Q("(nota)"), Q("kept"), Q("b")} << QStringList()
        << QStringList() << QStringList{Q("kept"), Q("b")} + EmptyFolderLines;
    QTest::newRow("empty folders give only their CreateDir lines")
        << InstalledWithoutPackage << QStringList() << QStringList()
        << InstalledWithoutPackage + EmptyFolderLines;
    // With no Help names, the result is the first four example lines: both CreateDir lines and the
    // Files entries, but no Help file line.
    QTest::newRow("empty Help folder")
        << QStringList() << ExampleFiles << QStringList() << ExampleLines.mid(0, 4);
    // A package line at the very end, or followed only by its note, is dropped without reading
    // past the last line.
    QTest::newRow("log ends right after a package line")
        << QStringList{Q("a"), Q("ACTION: PrivateFile: \"/opt/Orvalen/TEMBAL.EXE\"")}
        << ExampleFiles << ExampleHelp << QStringList{Q("a")} + ExampleLines;
    QTest::newRow("log ends after the package line's note")
        << QStringList{Q("a"), Q("ACTION: PrivateFile: \"/opt/Orvalen/TEMBAL.EXE\""), Q("(nota)")}
        << ExampleFiles << ExampleHelp << QStringList{Q("a")} + ExampleLines;
    QTest::newRow("empty log") << QStringList() << ExampleFiles << ExampleHelp << ExampleLines;
    // Names go between the quotes as they are, with spaces and letters outside ASCII.
    QTest::newRow("names outside ASCII and with blanks")
        << QStringList() << QStringList{Q("Año nuevo.t")} << QStringList()
        << QStringList{EmptyFolderLines[0],
                       Q("ACTION: PrivateFile: \"/opt/Orvalen/Files/Año nuevo.t\""),
                       EmptyFolderLines[1]};
}

void tst_UninstallLog::RewritesTheLog() {
    QFETCH(QStringList, log);
    QFETCH(QStringList, files);
    QFETCH(QStringList, help);
    QFETCH(QStringList, expected);
    QCOMPARE(UninstallLog::RewriteLines(log, Folder, files, help), expected);
}

// CR LF, a lone LF and a lone CR each end a line; a final line end adds no empty line, while LF
// followed by CR counts as two ends.
void tst_UninstallLog::DecodesLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("no end on the last line") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("LF alone") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("blank lines") << QByteArray("\r\na\r\n\r\n") << QStringList{"", "a", ""};
    // "\x61" is the "a" that a hexadecimal escape would swallow.
    QTest::newRow("Windows-1252") << QByteArray("\xd1\x61nd\xfa \x80\x9d\r\n")
                                  << QStringList{Q("Ñandú €\u009d")};
}

void tst_UninstallLog::DecodesLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(UninstallLog::DecodeLines(bytes), lines);
}

// EncodeLines ends every line with CR LF, the last one included, and an empty list gives no bytes.
void tst_UninstallLog::EncodesLinesWithCrLfInWindows1252() {
    QCOMPARE(UninstallLog::EncodeLines({}), QByteArray());
    QCOMPARE(UninstallLog::EncodeLines({Q("Año €"), Q(""), Q("\u009d")}),
             QByteArray("A\xf1o \x80\r\n\r\n\x9d\r\n"));
    // Every byte comes back as it was read.
    QByteArray everyByte;
    // Every byte value from 1 to 255 except CR and LF, which would split the line, so decoding
    // then encoding must give back the same bytes plus the one CR LF.
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n')
            everyByte.append(char(byte));
    QCOMPARE(UninstallLog::EncodeLines(UninstallLog::DecodeLines(everyByte)), everyByte + "\r\n");
}

QTEST_GUILESS_MAIN(tst_UninstallLog)
#include "tst_UninstallLog.moc"
