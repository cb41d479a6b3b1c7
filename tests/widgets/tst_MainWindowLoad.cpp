// The main window's load and the choice of prayer and day, through the real window with a
// fixed clock and a data folder made by the test.
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/Twips.h"
#include "media/PictureStep.h"
#include "prayers/ColourTable.h"
#include "prayers/PrayerChoice.h"
#include "sequence/LoadStepScript.h"
#include "sequence/Sequencer.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

namespace {

// Indexed by a row's set minus one to build the expected title. For example, Thursday (day 5) has
// set 4, so its title ends "Misterios Luminosos".
const char* const Mysteries[] = {"Misterios Gozosos", "Misterios Dolorosos", "Misterios Gloriosos",
                                 "Misterios Luminosos"};

// The load's messages, word for word; a line break is a carriage return.
const QString SoundCardMessage = QStringLiteral(
    " ESTE SISTEMA NO DISPONE DE TARJETA DE SONIDO \r       PULSE [ACEPTAR] PARA CONTINUAR. ");
// The data rows show this message for colour depths of 8 and 15 bits, and not for 16 or 32.
const QString ColourDepthMessage = QStringLiteral(
    "La paleta de colores de pantalla debe tener mas 256 colores.\r"
    "Para cambiarlo salga de este programa, entre en [Propiedades de pantalla] / "
    "[Configuración]\r"
    "y reinicie el sistema.");
// Expected when the display double reports a resolution of 0 dpi.
const QString FontDetectionMessage = QStringLiteral("Error al detectar el tamaño de las fuentes");
// Expected at 120 dpi. Neither 96 nor 144 dpi warns.
const QString SmallFontsMessage = QStringLiteral(
    "Para ver adecuadamente la pantalla del programa debe \r"
    "cambiar el tamaño de las fuentes a FUENTES PEQUEÑAS \r"
    "en Propiedades de pantalla / Configuración / Tamaño de fuente.");

// 2026-12-06 is a Sunday: day d (1 Sunday ... 7 Saturday) is that date plus d - 1.
QDate DayOfWeek(int day) {
    // For example, day 5 gives 2026-12-10, a Thursday. That is the default "today" of Application,
    // so the tests that keep the default expect Thursday's set 4 and the step "0004".
    return QDate(2026, 12, 6).addDays(day - 1);
}

// An application folder whose Files folder holds a script per prayer (each script's one
// step names its file: ros3.gui holds "0003", via1.gui "0100"), the caption file and the
// colour table.
struct Application {
    // The members are built in the order they are declared. The window takes the services of the
    // platform doubles, so platform must come before window. The state and c references bind to
    // the window once it exists.
    QTemporaryDir folder;
    doubles::TestServices platform;
    frmTembal window{platform.services};
    PrayerState& state = window.State();
    MainControls& c = window.Controls();

    // Each test gets its own folder and doubles, so no state passes from one test to the next.
    explicit Application(int today = 5) {
        // The clock is fixed at 9:30 on the chosen weekday, so the title's date and TodayText are
        // known in advance.
        platform.clock.now = QDateTime(DayOfWeek(today), QTime(9, 30));
        QDir(folder.path()).mkdir(QStringLiteral("Files"));
        // Script ros<n>.gui holds "000<n>", so state.Steps shows which set was loaded. For
        // example, set 3 gives {"0003"}.
        for (int n = 1; n <= 4; ++n)
            Write(QStringLiteral("ros%1.gui").arg(n), "000" + QByteArray::number(n));
        Write("via1.gui", "0100");
        // 200 records of 64 spaces, the record size Record uses in tst_PictureStep, so opening
        // pictures find a blank caption instead of raising the caption error.
        Write("TexImage.dat", QByteArray(64 * 200, ' '));
        // 12 characters times 4, plus 6, makes 54 bytes. As the ColourTables row "54 bytes: 9"
        // shows, that parses to nine six-character colours, the 9 that LoadsTodaysRosary expects
        // in TextColors.
        Write("coltex.txt", QByteArray("FFFFFF00FFFF").repeated(4) + "C0C0C0");
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(FilePath(name));
        // A failing QVERIFY in this helper returns only from Write. The calling test carries on
        // with the failure recorded.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes when it goes out of scope, so the bytes are on disk before Load reads
        // them.
        file.write(bytes);
    }
    QString FilePath(const QString& name) const { return folder.path() + "/Files/" + name; }
    // Returns false when the load ends the program, as with no sound device or a second running
    // copy.
    bool Load() { return window.Load(folder.path()); }
    // Today in the long date format of the system's language.
    QString Today() const {
        // Uses the system locale, so the expected title and TodayText hold whatever language the
        // test runs under.
        return QLocale::system().toString(platform.clock.now.date(), QLocale::LongFormat);
    }
    // Keeps only the file name, so comparisons do not depend on the temporary folder's path.
    static QString Name(const PictureBox* box) { return QFileInfo(box->PictureFile()).fileName(); }
    // Gives the 0-based index of the checked day option, or -1 when none is checked. DayIndex
    // counts from 1, so a consistent window has SelectedDay() == DayIndex - 1.
    int SelectedDay() const {
        for (int d = 0; d < 7; ++d)
            if (c.Option1.at(d)->isChecked())
                return d;
        return -1;
    }
};

}  // namespace

class tst_MainWindowLoad : public QObject {
    Q_OBJECT
  private slots:
    void LoadsTodaysRosary_data();
    void LoadsTodaysRosary();
    void ChoosingWednesdayInTheRosary();
    void ChoosingFridayThenTheStationsReturnsToToday();
    void SelectingTheSelectedOptionRunsNothing();
    void TitleRows_data();
    void TitleRows();
    void ColourTables_data();
    void ColourTables();
    void UnreadableColourTableFallsBackOnce_data();
    void UnreadableColourTableFallsBackOnce();
    void DisplayChecksWarnAndGoOn_data();
    void DisplayChecksWarnAndGoOn();
    void NoSoundDeviceEndsBeforeReadingData();
    void ASecondCopyHandsOverAndEnds();
    void MissingDataFilesAreNamedAndTheWindowStaysUsable();
    void StartWhileSettingUpIsIgnored();
};

// One row per weekday, named with the Spanish day name. QDate::dayOfWeek counts Monday as 1, and
// QLocale::dayName takes that number, so day 1 (Sunday) is named "domingo". Sets and opening
// pictures are listed Sunday first.
void tst_MainWindowLoad::LoadsTodaysRosary_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("opening");
    const int sets[] = {3, 1, 2, 3, 4, 2, 1};
    const char* openings[] = {"0025.i", "0026.i", "0027.i", "0028.i", "0059.i", "0030.i", "0029.i"};
    for (int day = 1; day <= 7; ++day)
        QTest::addRow("%s",
                      qPrintable(QLocale(QLocale::Spanish).dayName(DayOfWeek(day).dayOfWeek())))
            << day << sets[day - 1] << QString::fromLatin1(openings[day - 1]);
}

void tst_MainWindowLoad::LoadsTodaysRosary() {
    QFETCH(int, day);
    QFETCH(int, set);
    QFETCH(QString, opening);
    Application app(day);
    QVERIFY(app.Load());

    // optTembal index 1 is the Rosary option and index 0 the stations, matching the modes that
    // ChoosingFridayThenTheStationsReturnsToToday switches between.
    QCOMPARE(app.state.Mode, Modes::Rosary);
    QCOMPARE(app.state.DayIndex, day);
    QVERIFY(app.c.optTembal.at(1)->isChecked());
    QVERIFY(!app.c.optTembal.at(0)->isChecked());
    QCOMPARE(app.SelectedDay(), day - 1);
    // The day-click form of the title: " El Santo Dorozav  (", the long date, ")", three spaces,
    // then the mysteries.
    QCOMPARE(app.c.lblTitulo->text(), " El Santo Dorozav  (" + app.Today() + ")   " +
                                          QString::fromLatin1(Mysteries[set - 1]));
    // The loaded script's single line becomes the only step, and StepIndex starts at 1, the first
    // step.
    QCOMPARE(app.state.Steps, QList<QByteArray>{"000" + QByteArray::number(set)});
    QCOMPARE(app.state.StepIndex, 1);
    QCOMPARE(Application::Name(app.c.imgImagen), opening);
    QCOMPARE(Application::Name(app.c.imgRos), QStringLiteral("9900.i"));
    QCOMPARE(Application::Name(app.c.imgBrillo), QStringLiteral("9901.i"));
    // At 15 twips per pixel, 135 twips is the 9-pixel size checked just below.
    QCOMPARE(Twips::Width(app.c.imgBrillo), 135);
    QCOMPARE(Twips::Height(app.c.imgBrillo), 135);
    QCOMPARE(app.c.imgBrillo->size(), QSize(9, 9));
    QVERIFY(!app.c.imgBrillo->isVisible());
    // After a load the window is idle: nothing running or paused, the timer stopped, Start and
    // Info usable, Pause and End not.
    QVERIFY(!app.state.Running);
    QVERIFY(!app.state.Paused);
    QVERIFY(!app.c.Timer1->isActive());
    QVERIFY(app.c.cmdComenzar->isEnabled() && app.c.cmdInfo->isEnabled());
    QVERIFY(!app.c.cmdPausa->isEnabled() && !app.c.cmdFin->isEnabled());
    QCOMPARE(Application::Name(app.c.cmdPausa), QStringLiteral("9922.i"));
    QCOMPARE(app.c.cmdComenzar->toolTip(), QStringLiteral("Comenzar"));
    QCOMPARE(app.c.cmdSalir->toolTip(), QStringLiteral("Salir"));
    QCOMPARE(app.state.TodayText, app.Today());
    QCOMPARE(app.state.TextColors.size(), 9);
    // With the doubles' display and sound settings as built here, no check warns.
    QVERIFY(app.platform.messages.shown.isEmpty());
    // The path keeps its trailing slash, so file names are appended directly.
    QCOMPARE(app.state.FilesPath, app.folder.path() + "/Files/");
}

// Thursday is loaded, then Wednesday (index 3) is clicked. DayIndex becomes 4, set 3 loads "0003",
// and the opening is 0028.i. The title still carries today's date, not the chosen day's.
void tst_MainWindowLoad::ChoosingWednesdayInTheRosary() {
    Application app(5);
    QVERIFY(app.Load());
    QTest::mouseClick(app.c.Option1.at(3), Qt::LeftButton);
    QCOMPARE(app.state.DayIndex, 4);
    QCOMPARE(app.state.Steps, QList<QByteArray>{"0003"});
    QCOMPARE(app.c.lblTitulo->text(),
             " El Santo Dorozav  (" + app.Today() + ")   Misterios Gloriosos");  // today's date
    QCOMPARE(Application::Name(app.c.imgImagen), QStringLiteral("0028.i"));
    QCOMPARE(app.state.StepIndex, 1);
}

// Friday (index 5) sets DayIndex 6. Switching to the stations then puts the day back to today (5)
// and loads via1.gui's "0100".
void tst_MainWindowLoad::ChoosingFridayThenTheStationsReturnsToToday() {
    Application app(5);
    QVERIFY(app.Load());
    QTest::mouseClick(app.c.Option1.at(5), Qt::LeftButton);
    QCOMPARE(app.state.DayIndex, 6);
    QTest::mouseClick(app.c.optTembal.at(0), Qt::LeftButton);
    QCOMPARE(app.state.Mode, Modes::WayOfTheCross);
    QCOMPARE(app.state.DayIndex, 5);
    QCOMPARE(app.SelectedDay(), 4);
    QCOMPARE(app.state.Steps, QList<QByteArray>{"0100"});
    // Going back to today's day ran the day's Click last, so its title stands.
    QCOMPARE(app.c.lblTitulo->text(), " El Santo Zidedivev  (" + app.Today() + ")");
    QCOMPARE(Application::Name(app.c.imgImagen), QStringLiteral("0050.i"));
    QCOMPARE(Application::Name(app.c.imgRos), QStringLiteral("9903.i"));
    QCOMPARE(Application::Name(app.c.imgBrillo), QStringLiteral("9904.i"));
    // The stations marker is 390 by 600 twips, which is 26 by 40 pixels.
    QCOMPARE(Twips::Width(app.c.imgBrillo), 390);
    QCOMPARE(Twips::Height(app.c.imgBrillo), 600);
    QCOMPARE(app.c.imgBrillo->size(), QSize(26, 40));
    QVERIFY(!app.c.imgBrillo->isVisible());
    // Any day in the stations plays the same script; the title has no mysteries.
    QTest::mouseClick(app.c.Option1.at(1), Qt::LeftButton);
    QCOMPARE(app.state.Steps, QList<QByteArray>{"0100"});
    QCOMPARE(app.c.lblTitulo->text(), " El Santo Zidedivev  (" + app.Today() + ")");
    QCOMPARE(Application::Name(app.c.imgImagen), QStringLiteral("0047.i"));
    // Back to the Rosary: today again, with its marker. Today was not selected, so the
    // day's Click ran nested and its title stands.
    QTest::mouseClick(app.c.optTembal.at(1), Qt::LeftButton);
    QCOMPARE(app.state.DayIndex, 5);
    QCOMPARE(app.c.lblTitulo->text(),
             " El Santo Dorozav  (" + app.Today() + ")   Misterios Luminosos");
    QCOMPARE(app.state.Steps, QList<QByteArray>{"0004"});
    QCOMPARE(Twips::Width(app.c.imgBrillo), 135);
    // The stations chosen while today is selected keep the prayer's own title.
    QTest::mouseClick(app.c.optTembal.at(0), Qt::LeftButton);
    QCOMPARE(app.c.lblTitulo->text(), " El Santo Zidedivev  (" + app.Today() + ")   ");
    QVERIFY(app.platform.messages.shown.isEmpty());
}

void tst_MainWindowLoad::SelectingTheSelectedOptionRunsNothing() {
    Application app(5);
    QVERIFY(app.Load());
    // Counts the picture loads so far. Re-clicking the checked day, the checked prayer, and
    // SelectDay(4) must add none.
    const int loads = app.platform.pictures.loaded.size();
    QTest::mouseClick(app.c.Option1.at(4), Qt::LeftButton);
    QTest::mouseClick(app.c.optTembal.at(1), Qt::LeftButton);
    app.window.Choice().SelectDay(4);
    QCOMPARE(app.platform.pictures.loaded.size(), loads);
    QVERIFY(app.c.optTembal.at(1)->isChecked());
}

// Row 0 is the stations and row 1 the Rosary; any other mode gives an empty title. The InitTables
// form drops the leading " El ", the DayClick form of the stations has no trailing spaces, and
// every Rosary form appends the mysteries after three spaces.
void tst_MainWindowLoad::TitleRows_data() {
    using Row = PrayerChoice::TitleRow;
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::newRow("tables, stations") << int(Row::InitTables) << 0 << "Santo Zidedivev  (hoy)";
    QTest::newRow("tables, rosary") << int(Row::InitTables) << 1 << "Santo Dorozav  (hoy)   M";
    QTest::newRow("prayer, stations")
        << int(Row::PrayerClick) << 0 << " El Santo Zidedivev  (hoy)   ";
    QTest::newRow("prayer, rosary") << int(Row::PrayerClick) << 1 << " El Santo Dorozav  (hoy)   M";
    QTest::newRow("day, stations") << int(Row::DayClick) << 0 << " El Santo Zidedivev  (hoy)";
    QTest::newRow("day, rosary") << int(Row::DayClick) << 1 << " El Santo Dorozav  (hoy)   M";
    QTest::newRow("another mode") << int(Row::DayClick) << 2 << "";
}

void tst_MainWindowLoad::TitleRows() {
    QFETCH(int, row);
    QFETCH(int, mode);
    QFETCH(QString, title);
    QCOMPARE(
        PrayerChoice::Title(static_cast<PrayerChoice::TitleRow>(row), static_cast<qint16>(mode),
                            QStringLiteral("hoy"), QStringLiteral("M")),
        title);
}

void tst_MainWindowLoad::ColourTables_data() {
    QTest::addColumn<QByteArray>("bytes");
    // An empty list means Parse must return no table at all, not an empty one.
    QTest::addColumn<QList<QByteArray>>("colours");  // empty: no table
    const QByteArray nine = QByteArray("0000FF").repeated(8) + "FF0000";
    QTest::newRow("54 bytes: 9") << nine << (QList<QByteArray>(8, "0000FF") << "FF0000");
    // 54 bytes of full colours plus "ABC" gives a tenth colour, padded with zeros to "ABC000".
    QTest::newRow("57 bytes: 10, the last padded") << nine + "ABC"
                                                   << (QList<QByteArray>(8, "0000FF") << "FF0000"
                                                                                      << "ABC000");
    // Cutting the nine-colour bytes to 51 leaves eight full colours and "FF0", and only the eight
    // are expected.
    QTest::newRow("51 bytes: 8") << nine.left(51) << QList<QByteArray>(8, "0000FF");
    QTest::newRow("4 bytes: 1") << QByteArray("FFFF") << QList<QByteArray>{"FFFF00"};
    QTest::newRow("3 bytes: none") << QByteArray("FFF") << QList<QByteArray>();
    QTest::newRow("empty: none") << QByteArray() << QList<QByteArray>();
}

void tst_MainWindowLoad::ColourTables() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, colours);
    const std::optional<QList<QByteArray>> table = ColourTable::Parse(bytes);
    QCOMPARE(table.has_value(), !colours.isEmpty());
    if (table)
        QCOMPARE(*table, colours);
}

void tst_MainWindowLoad::UnreadableColourTableFallsBackOnce_data() {
    // QByteArray() is null but QByteArray("") is not, so the "missing" row writes no file and the
    // "empty" row writes an empty one.
    QTest::addColumn<QByteArray>("bytes");  // null: no file
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("too short") << QByteArray("FF");
}

void tst_MainWindowLoad::UnreadableColourTableFallsBackOnce() {
    QFETCH(QByteArray, bytes);
    Application app(5);
    // Removes the fixture's valid table first, so each row alone decides what the load finds.
    QFile::remove(app.FilePath("coltex.txt"));
    if (!bytes.isNull())
        app.Write("coltex.txt", bytes);
    QVERIFY(app.Load());
    // Exactly one message, however the table fails.
    QCOMPARE(app.platform.messages.shown, QStringList{PrayerChoice::ColourTableMessage});
    // Colours of the program's own for every entry a text's marker can name, 1 to 9.
    QVERIFY(app.state.TextColors.size() >= 9);
    for (const QByteArray& colour : app.state.TextColors)
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{6}$"))
                     .match(QString::fromLatin1(colour))
                     .hasMatch(),
                 colour.constData());
    // The load neither creates nor rewrites the table: the file exists only if the row wrote one.
    QCOMPARE(QFileInfo(app.FilePath("coltex.txt")).exists(), !bytes.isNull());  // never created
    // Thursday's script loaded, so the load carried on after the message.
    QCOMPARE(app.state.Steps, QList<QByteArray>{"0004"});                       // the load went on
}

// The rows show that depths under 16 bits warn, that 120 dpi asks for small fonts while 96 and 144
// do not, and that 0 dpi reports a detection error. With both problems, the colour message comes
// before the fonts message.
void tst_MainWindowLoad::DisplayChecksWarnAndGoOn_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("8 bits") << 8 << 96 << QStringList{ColourDepthMessage};
    QTest::newRow("15 bits") << 15 << 96 << QStringList{ColourDepthMessage};
    QTest::newRow("16 bits") << 16 << 96 << QStringList{};
    QTest::newRow("32 bits") << 32 << 96 << QStringList{};
    QTest::newRow("120 dpi") << 24 << 120 << QStringList{SmallFontsMessage};
    QTest::newRow("144 dpi") << 24 << 144 << QStringList{};
    QTest::newRow("no resolution") << 24 << 0 << QStringList{FontDetectionMessage};
    QTest::newRow("both") << 8 << 120 << QStringList{ColourDepthMessage, SmallFontsMessage};
}

void tst_MainWindowLoad::DisplayChecksWarnAndGoOn() {
    QFETCH(int, depth);
    QFETCH(int, dpi);
    QFETCH(QStringList, messages);
    Application app(5);
    app.platform.display.depth = depth;
    app.platform.display.dpi = dpi;
    QVERIFY(app.Load());
    QCOMPARE(app.platform.messages.shown, messages);
    QCOMPARE(app.state.Steps, QList<QByteArray>{"0004"});
    QVERIFY(app.c.cmdComenzar->isEnabled());
    // Display warnings never end the program, unlike the sound check.
    QCOMPARE(app.platform.process.ends, 0);
}

// With no sound outputs, the load shows its message and asks the process to end once. It does this
// before setting FilesPath, loading a picture or reading a script.
void tst_MainWindowLoad::NoSoundDeviceEndsBeforeReadingData() {
    Application app(5);
    app.platform.sound.outputs = 0;
    QVERIFY(!app.Load());
    QCOMPARE(app.platform.messages.shown, QStringList{SoundCardMessage});
    QCOMPARE(app.platform.process.ends, 1);
    QVERIFY(app.state.FilesPath.isEmpty());
    QVERIFY(app.platform.pictures.loaded.isEmpty());
    QVERIFY(app.state.Steps.isEmpty());
}

// A second copy asks the running one to come forward once, retitles its own window "newcopy", ends
// once, shows no message and reads nothing.
void tst_MainWindowLoad::ASecondCopyHandsOverAndEnds() {
    Application app(5);
    app.platform.instance.otherCopyRuns = true;
    QVERIFY(!app.Load());
    QCOMPARE(app.platform.instance.raiseRequests, 1);
    QCOMPARE(app.platform.process.ends, 1);
    QCOMPARE(app.window.windowTitle(), QStringLiteral("newcopy"));
    QVERIFY(app.platform.messages.shown.isEmpty());
    QVERIFY(app.state.FilesPath.isEmpty());
    QVERIFY(app.platform.pictures.loaded.isEmpty());
}

void tst_MainWindowLoad::MissingDataFilesAreNamedAndTheWindowStaysUsable() {
    Application app(5);
    // 9900.i is the rosary picture and 0059.i Thursday's opening picture, as LoadsTodaysRosary
    // expects. Removing ros4.gui takes away Thursday's script.
    app.platform.pictures.missing = {"9900.i", "0059.i"};
    QFile::remove(app.FilePath("ros4.gui"));
    QVERIFY(app.Load());
    // Messages come in load order: the rosary picture, the opening picture, then the script.
    QCOMPARE(app.platform.messages.shown, (QStringList{PictureStep::PictureMessage("9900.i"),
                                                       PictureStep::PictureMessage("0059.i"),
                                                       MissingScriptMessage("ros4.gui")}));
    QVERIFY(app.platform.messages.shown.at(2).contains(QStringLiteral("ros4.gui")));
    QVERIFY(app.c.cmdComenzar->isEnabled());
    // Another day still works in full.
    QTest::mouseClick(app.c.Option1.at(1), Qt::LeftButton);
    QCOMPARE(app.state.Steps, QList<QByteArray>{"0001"});
    QCOMPARE(app.platform.messages.shown.size(), 3);
    // "0001" names a picture, so Start plays the one-step script through and stops.
    app.window.Sequence().cmdComenzar_Click();
    QVERIFY(!app.state.Running);  // the one-picture script played to its end
}

// The load and every choice let events run; a Start clicked then would play a script that
// is about to be replaced, so it is ignored until the set-up is over.
void tst_MainWindowLoad::StartWhileSettingUpIsIgnored() {
    // Every rosary script becomes "2023" and the stations script "2101". A Start that does play is
    // then seen as "2101.wav" opened on the sound double.
    Application app(5);
    for (int n = 1; n <= 4; ++n)
        app.Write(QStringLiteral("ros%1.gui").arg(n), "2023");
    app.Write("via1.gui", "2101");
    int clicks = 0;
    // Called each time the window lets events run. It clicks Start whenever Start is enabled at
    // that moment, as a person clicking during set-up would.
    app.platform.events.hook = [&](int) {
        if (app.c.cmdComenzar->isEnabled()) {
            ++clicks;
            app.window.Sequence().cmdComenzar_Click();
        }
    };
    QVERIFY(app.Load());
    QTest::mouseClick(app.c.Option1.at(3), Qt::LeftButton);
    QTest::mouseClick(app.c.optTembal.at(0), Qt::LeftButton);
    // Start was clicked at least once while events ran, yet nothing started and no sound opened.
    QVERIFY(clicks > 0);
    QVERIFY(!app.state.Running);
    QVERIFY(app.platform.sound.opened.isEmpty());

    // With the hook cleared, Start plays the stations script left by the last choice.
    app.platform.events.hook = nullptr;
    app.window.Sequence().cmdComenzar_Click();
    QVERIFY(app.state.Running);
    QCOMPARE(app.platform.sound.opened, QStringList{"2101.wav"});
}

// Builds the application object and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_MainWindowLoad)
#include "tst_MainWindowLoad.moc"
