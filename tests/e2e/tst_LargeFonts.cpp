// The font-size check of the main window's load on real X displays of the test's own: each
// row starts an X server whose screen and fonts have the row's resolution (Xvfb -dpi and the
// X resource Xft.dpi, as a desktop sets large fonts) or asks Qt to scale, then starts the
// built program. Large fonts (120 dots per inch) show the small-fonts message once; 96 and
// 144 show nothing. Messages are read from the program's standard error, where each message
// box also goes as one line.
#include <QDir>
#include <QImage>
#include <QtTest>

#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"

using e2e::StartTimeoutMs;

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QString MainTitle = QStringLiteral("^Santo Dorozav");
const QString MessageTitle = QStringLiteral("^Orvalen$");
// The small-fonts message as its standard error line gives it: its line breaks written \n.
const QString SmallFontsLine = QStringLiteral(
    "Orvalen: Para ver adecuadamente la pantalla del programa debe \\ncambiar el tamaño de "
    "las fuentes a FUENTES PEQUEÑAS \\nen Propiedades de pantalla / Configuración / Tamaño de "
    "fuente.");

// A Files folder with which the program opens without any other message: scripts, caption
// file, colour table, marker pictures and every day's opening picture.
bool AddQuietFilesAndScripts(const QString& folder) {
    if (!e2e::AddQuietFiles(folder))
        return false;
    const QString files = folder + "/Files/";
    for (int n = 1; n <= 4; ++n)
        if (!fixtures::WriteBytes(files + QStringLiteral("ros%1.gui").arg(n),
                                  "000" + QByteArray::number(n)))
            return false;
    return fixtures::WriteBytes(files + "via1.gui", "0100");
}

// The lines of the output that the program's message boxes wrote.
QStringList MessageLines(const QString& output) {
    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Orvalen: ")))
            lines.append(line);
    return lines;
}

}  // namespace

class tst_LargeFonts : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void WarnsOnlyAtLargeFonts_data();
    void WarnsOnlyAtLargeFonts();
};

void tst_LargeFonts::initTestCase() {
    QVERIFY(QFile::exists(Program));
    REQUIRE_TOOL("xdotool", "xdotool");
    REQUIRE_TOOL("xrdb", "x11-xserver-utils");
    REQUIRE_TOOL("Xvfb", "xvfb");
}

void tst_LargeFonts::WarnsOnlyAtLargeFonts_data() {
    QTest::addColumn<int>("dotsPerInch");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("warned");
    QTest::newRow("96 dpi") << 96 << QString() << QString() << false;
    QTest::newRow("120 dpi, large fonts") << 120 << QString() << QString() << true;
    QTest::newRow("144 dpi") << 144 << QString() << QString() << false;
    QTest::newRow("QT_FONT_DPI 120 on a 96 dpi desktop")
        << 96 << QStringLiteral("QT_FONT_DPI") << QStringLiteral("120") << true;
    QTest::newRow("Qt's scale factor 1.25 on a 96 dpi desktop")
        << 96 << QStringLiteral("QT_SCALE_FACTOR") << QStringLiteral("1.25") << true;
}

void tst_LargeFonts::WarnsOnlyAtLargeFonts() {
    QFETCH(int, dotsPerInch);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, warned);
    const QString row = QString::fromLatin1(QTest::currentDataTag())
                            .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), "-");
    e2e::Desktop desktop(QStringLiteral("tst_LargeFonts/") + row);
    QVERIFY2(desktop.StartDisplay(QSize(1600, 1200), false, dotsPerInch),
             qPrintable(desktop.Error()));
    if (!desktop.StartSoundServer())
        E2E_FAIL_OR_SKIP(desktop.Error() + ": the program ends at once without an audio output");
    QVERIFY2(desktop.MakeApplicationFolder(Program), qPrintable(desktop.Error()));
    QVERIFY(AddQuietFilesAndScripts(desktop.ApplicationFolder()));

    QProcessEnvironment environment = desktop.ProgramEnvironment();
    for (const char* scaling : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        environment.remove(QString::fromLatin1(scaling));
    if (!variable.isEmpty())
        environment.insert(variable, value);
    const std::unique_ptr<e2e::Program> program = e2e::StartProgram(desktop, environment);
    QVERIFY(program->waitForStarted(10000));
    const QString window = desktop.WaitForWindow(MainTitle, StartTimeoutMs);
    QVERIFY2(!window.isEmpty(), qPrintable("no main window; output: " + program->Output()));

    if (warned) {
        const QString message = desktop.WaitForWindow(MessageTitle, StartTimeoutMs);
        QVERIFY2(!message.isEmpty(), qPrintable("no message; output: " + program->Output()));
        desktop.SaveScreenshot("message");
        desktop.Key(message, "Return");
        QVERIFY2(desktop.WaitUntilHidden(message, e2e::ReactTimeoutMs), "the message stayed");
    }
    // The load has ended once the window stays the same; a message would stand in front.
    QVERIFY2(!desktop.WaitUntilStill(window, 1500, StartTimeoutMs).isNull(),
             "the window did not settle");
    desktop.SaveScreenshot("settled");
    QVERIFY(desktop.VisibleWindowIds(MessageTitle).isEmpty());
    QCOMPARE(program->state(), QProcess::Running);
    QCOMPARE(MessageLines(program->Output()), warned ? QStringList{SmallFontsLine} : QStringList());
}

QTEST_GUILESS_MAIN(tst_LargeFonts)
#include "tst_LargeFonts.moc"
