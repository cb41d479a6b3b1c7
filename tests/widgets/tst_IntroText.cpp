// The introductory text through the real main window, offscreen, with the platform doubles:
// its lines, colours and centring for both prayers and every day, the lock and the focus
// afterwards, the events let run before the Rosary text is locked, and what a day outside
// the week leaves in the box.
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "prayers/Tables.h"
#include "sequence/StepMedia.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

namespace {

// This is the expected text of the second line (index 1) of the box for the Rosary; the next
// constant is the one for the Way of the Cross.
const QString RosaryHeading =
    QStringLiteral("El Santo Dorozav: Devoción a Nuestra Madre la Virgen María");
const QString WayOfTheCrossHeading = QStringLiteral(
    "El Santo Zidedivev: Meditemos sobre la pasión y muerte de Nuestro Señor Jesucristo");

// The fixed parts of each mystery set's introduction, set 1 first.
struct MysteryIntro {
    // The text that the introduction's line must start with.
    QString begins;
    // The text that comes just before the five titles; for set 4 it differs from the other three.
    QString ends;
    // Each title except the fifth ends with a space, so joining them with an empty separator gives
    // the running text of the line.
    QStringList titles;
};
// Indexed by set minus one: 1 joyful, 2 sorrowful, 3 glorious, 4 luminous.
const MysteryIntro Intros[] = {
    {QStringLiteral("Los Misterios Gozosos hacen un recorrido desde la"),
     QStringLiteral("Son los cinco siguientes: "),
     {QStringLiteral("1º) La anunciación del ángel a María. "),
      QStringLiteral("2º) La visitación de María a su prima Isabel. "),
      QStringLiteral("3º) El nacimiento del niño Jesús. "),
      QStringLiteral("4º) La presentación de Jesús en el Templo y la purificación de María. "),
      QStringLiteral("5º) Jesús perdido y hallado en el templo.")}},
    {QStringLiteral("Los Misterios Dolorosos narran desde la preparación"),
     QStringLiteral("Son los cinco siguientes: "),
     {QStringLiteral("1º) La oración en el huerto. "),
      QStringLiteral("2º) La flagelación del Señor. "),
      QStringLiteral("3º) La coronación de espinas. "),
      QStringLiteral("4º) Jesús es cargado con la cruz. "),
      QStringLiteral("5º) Jesús muere en la cruz.")}},
    {QStringLiteral("Los Misterios Gloriosos nos hablan del triunfo"),
     QStringLiteral("Son los cinco siguientes: "),
     {QStringLiteral("1º) La resurrección del Señor. "),
      QStringLiteral("2º) La ascensión del Señor. "),
      QStringLiteral("3º) La venida del Espíritu Santo. "),
      QStringLiteral("4º) La asunción de Nuestra Señora. "),
      QStringLiteral("5º) La coronación de María Santísima.")}},
    {QStringLiteral("Los Misterios Luminosos recorren escenas de la"),
     QStringLiteral("definitivo de Dios.: "),
     {QStringLiteral("1º) El Bautismo de Jesús. "),
      QStringLiteral("2º) El Milagro de las Bodas de Caná. "),
      QStringLiteral("3º) El anuncio del Reino de Dios. "),
      QStringLiteral("4º) La Transfiguración del Señor. "),
      QStringLiteral("5º) La institución de la Eucaristía.")}},
};

// Checks that `line` is the introduction of mystery set `set`: its fixed beginning, words of
// its own, its fixed ending and the five titles in order, with nothing after them.
void CheckIntroduction(const QString& line, int set) {
    // set must be 1 to 4; any other value indexes outside the array.
    const MysteryIntro& intro = Intros[set - 1];
    // For set 1 the tail is "Son los cinco siguientes: 1º) La anunciación del ángel a María. 2º)
    // …" through "5º) Jesús perdido y hallado en el templo.".
    const QString tail = intro.ends + intro.titles.join(QString());
    QVERIFY2(line.startsWith(intro.begins), qPrintable(line));
    QVERIFY2(line.endsWith(tail), qPrintable(line));
    // This is the part between the fixed beginning and the tail, that is, the set's own
    // description.
    const QString middle =
        line.mid(intro.begins.size(), line.size() - intro.begins.size() - tail.size());
    // The description must be separated from the beginning by a space and hold more than 20
    // characters once trimmed, so an empty or token middle fails.
    QVERIFY2(middle.startsWith(QLatin1Char(' ')) && middle.trimmed().size() > 20,
             qPrintable(middle));
    // The introduction must be a single paragraph; a line break would split it into more blocks
    // and shift every colour index.
    QVERIFY(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
}

// Only the four exact RGB values the intro uses get a name. Anything else is reported as #rrggbb,
// such as "#000000" for the plain earlier text in the rows for days outside the week.
QString NameOf(const QColor& colour) {
    if (colour == QColor(128, 0, 128))
        return QStringLiteral("magenta");
    if (colour == QColor(0, 0, 128))
        return QStringLiteral("dark blue");
    if (colour == QColor(0, 255, 255))
        return QStringLiteral("cyan");
    if (colour == QColor(255, 255, 255))
        return QStringLiteral("white");
    return colour.name();
}

// One entry per paragraph: the colour of its text, "" for an empty paragraph, "mixed" when
// its fragments differ.
QStringList BlockColours(const RichTextBox* box) {
    // An empty paragraph has no fragments, so its entry stays "". A paragraph whose fragments have
    // different colours becomes "mixed" and can never match an expected list.
    QStringList colours;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        QString colour;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString name = NameOf(it.fragment().charFormat().foreground().color());
            if (colour.isEmpty())
                colour = name;
            else if (colour != name)
                colour = QStringLiteral("mixed");
        }
        // One entry per block, including the empty ones, so indexes line up with those from
        // Lines().
        colours << colour;
    }
    return colours;
}

// Paragraphs with text that are not centred, by number.
QList<int> UncentredTextBlocks(const RichTextBox* box) {
    // Empty paragraphs are skipped because alignment there is not visible. Masking with
    // AlignHorizontal_Mask ignores vertical flags, so AlignCenter still counts as centred.
    QList<int> uncentred;
    int number = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().isEmpty() &&
            (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter)
            uncentred << number;
        // The counter also advances on empty blocks, so numbers match paragraph indexes.
        ++number;
    }
    return uncentred;
}

// The main window with the weekday table filled and an earlier text in the box.
struct IntroWindow {
    // Declaration order matters: window is initialised from platform.services, and state, c and
    // box refer into window, so each must come after what it uses.
    doubles::TestServices platform;
    frmTembal window{platform.services};
    PrayerState& state = window.State();
    MainControls& c = window.Controls();
    RichTextBox* box = c.txtTexto;

    IntroWindow() {
        // The weekday table gives the day names, mystery names and mystery set that the Rosary's
        // day line and introduction are read from.
        FillWeekdayTable(state);
        // Unlocked earlier text lets each test see that the intro replaces it and that the box
        // ends up locked.
        box->SetText(QStringLiteral("Texto anterior"));
        box->SetLocked(false);
    }

    // Mode 1 is the Rosary and mode 0 the Way of the Cross; day 1 is Sunday through 7, Saturday.
    // Both values are narrowed to qint16 to fit the state's fields.
    void ShowIntro(int mode, int day) {
        state.Mode = static_cast<qint16>(mode);
        state.DayIndex = static_cast<qint16>(day);
        window.Media().ShowIntroText();
    }

    // A leading "\n" yields an empty first element. For example "\nH\n\n" splits into "", "H", "",
    // "", which is four entries, one per paragraph.
    QStringList Lines() const { return box->Text().split(QLatin1Char('\n')); }
};

}  // namespace

class tst_IntroText : public QObject {
    Q_OBJECT
  private slots:
    void WritesTheTextOfThePrayerAndDay_data();
    void WritesTheTextOfThePrayerAndDay();
    void LetsEventsRunBeforeLockingTheRosaryText_data();
    void LetsEventsRunBeforeLockingTheRosaryText();
    void AnotherChoiceReplacesTheWholeText_data();
    void AnotherChoiceReplacesTheWholeText();
    void DayOutsideTheWeekWritesNoPassage_data();
    void DayOutsideTheWeekWritesNoPassage();
    void RosaryRebuildsEveryMysteryIntroduction_data();
    void RosaryRebuildsEveryMysteryIntroduction();
    void WayOfTheCrossLeavesTheMysteryIntroductions();
    void DayLineAndIntroductionFollowTheWeekdayTable();
};

void tst_IntroText::WritesTheTextOfThePrayerAndDay_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("day");
    // The passage's line begins and ends with these (quotes and a same-line citation
    // included) and holds the passage's own words between them.
    QTest::addColumn<QString>("passageBegins");
    QTest::addColumn<QString>("passageEnds");
    QTest::addColumn<QStringList>("passageHolds");
    QTest::addColumn<QString>("citationLine");  // empty: the citation is on the passage's line
    QTest::addColumn<QString>("dayLine");       // Rosary only
    QTest::addColumn<int>("mysterySet");        // Rosary only

    const QStringList none;
    QTest::newRow("Rosary, Sunday: the label, glorious")
        << 1 << 1
        << QStringLiteral("La eficacia de la oración:  \"Pedid, y se os dará; buscad, y hallaréis;")
        << QStringLiteral("llamad, y os será abierto.\"  (Mt 7,7).") << none << QString()
        << QStringLiteral("Domingo --> Misterios Gloriosos") << 3;
    QTest::newRow("Rosary, Monday: joyful")
        << 1 << 2 << QStringLiteral("\"¿Y Dios no hará justicia a sus elegidos,")
        << QStringLiteral("aunque sea longánime acerca de ellos?\"  (Lc 18,7).") << none
        << QString() << QStringLiteral("Lunes --> Misterios Gozosos") << 1;
    QTest::newRow("Rosary, Tuesday: sorrowful")
        << 1 << 3 << QStringLiteral("\"Tú, cuando ores, entra en tu cámara")
        << QStringLiteral("te recompensará en público.\"  (Mt 6,6).") << none << QString()
        << QStringLiteral("Martes --> Misterios Dolorosos") << 2;
    // The " ... " inside marks words left out of the verse.
    QTest::newRow("Rosary, Wednesday: leading blank, words left out, no full stop")
        << 1 << 4 << QStringLiteral("\" y lo que pidiereis en mi nombre,")
        << QStringLiteral("glorificado en el Hijo.\"  (Jn 14,13)")
        << QStringList{QStringLiteral(" ... ")} << QString()
        << QStringLiteral("Miércoles --> Misterios Gloriosos") << 3;
    // Thursday is the only Rosary row whose citation is on a separate line.
    QTest::newRow("Rosary, Thursday: citation on its own line, luminous")
        << 1 << 5 << QStringLiteral("\"Estad siempre gozosos y orad sin cesar.")
        << QStringLiteral("para con vosotros en Cristo Jesús.\"") << none
        << QStringLiteral("(I Tes 5,16-18)") << QStringLiteral("Jueves --> Misterios Luminosos")
        << 4;
    QTest::newRow("Rosary, Friday: sorrowful")
        << 1 << 6 << QStringLiteral("\"Pero yo os digo: Amad a vuestros enemigos")
        << QStringLiteral("llueve sobre justos e injustos.\"  (Mt 5,44-45).") << none << QString()
        << QStringLiteral("Viernes --> Misterios Dolorosos") << 2;
    QTest::newRow("Rosary, Saturday: the verse cut, joyful")
        << 1 << 7 << QStringLiteral("\"Tomad el yelmo de la salvación")
        << QStringLiteral("por todos los santos,...\"  (Ef 6,17-18).") << none << QString()
        << QStringLiteral("Sábado --> Misterios Gozosos") << 1;

    QTest::newRow("Way of the Cross, Sunday: citation on the same line")
        << 0 << 1 << QStringLiteral("  Mientras estaban comiendo, tomó Jesús pan")
        << QStringLiteral("las ovejas de la manada serán dispersas.»   (Mt 26,26-31)")
        << QStringList{QStringLiteral("«Tomad, comed, esto es mi cuerpo.»"),
                       QStringLiteral("«Bebed de él todos;")}
        << QString() << QString() << 0;
    QTest::newRow("Way of the Cross, Monday")
        << 0 << 2 << QStringLiteral("   Entonces les dijo: Triste está mi alma")
        << QStringLiteral("empero no como yo quiero, sino como tú.") << none
        << QStringLiteral("(Mt, 26, 38-39)") << QString() << 0;
    QTest::newRow("Way of the Cross, Tuesday")
        << 0 << 3 << QStringLiteral("   En aquel instante, cuando aún estaba El hablando,")
        << QStringLiteral("echaron en él sus manos, y le prendieron.")
        << QStringList{QStringLiteral("Maestro, Maestro. Y le besó.")}
        << QStringLiteral("(Mc, 14, 43-46)") << QString() << 0;
    QTest::newRow("Way of the Cross, Wednesday")
        << 0 << 4 << QStringLiteral("   Pilato, queriendo dar satisfacción a la plebe,")
        << QStringLiteral("después de azotarle, para que fuese crucificado.") << none
        << QStringLiteral("(Mc, 15, 15)") << QString() << 0;
    QTest::newRow("Way of the Cross, Thursday: the spelling of the beginning kept")
        << 0 << 5 << QStringLiteral("   Los soldados le llevaron dentro del atrio,")
        << QStringLiteral("y le adoraban hincadas las rodillas.")
        << QStringList{QStringLiteral("¡Salve, Rey de los Judíos!")}
        << QStringLiteral("(Mc, 15, 16-19)") << QString() << 0;
    QTest::newRow("Way of the Cross, Friday")
        << 0 << 6 << QStringLiteral("   Llegando al sitio llamado Gólgota,")
        << QStringLiteral("Y sentados le guardaban allí.") << none
        << QStringLiteral("(Mt, 27, 33-36)") << QString() << 0;
    QTest::newRow("Way of the Cross, Saturday")
        << 0 << 7 << QStringLiteral("   Llegada la tarde, vino un hombre rico")
        << QStringLiteral("piedra a la puerta del sepulcro, se fue.") << none
        << QStringLiteral("(Mt, 27, 57-60)") << QString() << 0;
}

void tst_IntroText::WritesTheTextOfThePrayerAndDay() {
    QFETCH(int, mode);
    QFETCH(int, day);
    QFETCH(QString, passageBegins);
    QFETCH(QString, passageEnds);
    QFETCH(QStringList, passageHolds);
    QFETCH(QString, citationLine);
    QFETCH(QString, dayLine);
    QFETCH(int, mysterySet);
    // Focus is placed on the box first so the final check shows that writing the intro moves focus
    // to cmdComenzar.
    const bool rosary = mode == 1;

    IntroWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.box->setFocus();
    QVERIFY(w.box->hasFocus());

    w.ShowIntro(mode, day);

    const QStringList lines = w.Lines();
    QStringList colours = {QString(), QStringLiteral("magenta"), QString(),
                           QStringLiteral("dark blue")};
    int next = 4;
    if (!citationLine.isEmpty()) {
        colours << QStringLiteral("dark blue");
        ++next;
    }
    if (rosary)
        colours << QString() << QStringLiteral("cyan") << QStringLiteral("white");
    // The line count and the paragraph count are both checked through this list, so a stray extra
    // line fails here first.
    QCOMPARE(lines.size(), colours.size());

    QCOMPARE(lines.at(0), QString());
    QCOMPARE(lines.at(1), rosary ? RosaryHeading : WayOfTheCrossHeading);
    QCOMPARE(lines.at(2), QString());
    const QString passage = lines.at(3);
    QVERIFY2(passage.startsWith(passageBegins), qPrintable(passage));
    QVERIFY2(passage.endsWith(passageEnds), qPrintable(passage));
    // Requiring more than the two ends ensures the passage has words of its own between them.
    QVERIFY2(passage.size() > passageBegins.size() + passageEnds.size(), qPrintable(passage));
    for (const QString& words : passageHolds)
        QVERIFY2(passage.contains(words), qPrintable(words));
    if (rosary)  // the opening and the closing quote, none inside the passage
        QCOMPARE(passage.count(QLatin1Char('"')), 2);
    if (!citationLine.isEmpty())
        QCOMPARE(lines.at(4), citationLine);
    if (rosary) {
        QCOMPARE(lines.at(next), QString());
        QCOMPARE(lines.at(next + 1), dayLine);
        CheckIntroduction(lines.at(next + 2), mysterySet);
    }

    QCOMPARE(BlockColours(w.box), colours);
    QCOMPARE(UncentredTextBlocks(w.box), QList<int>());
    // The selection colour left behind is the last one written: white after the Rosary's
    // introduction, dark blue after the Way of the Cross passage.
    QCOMPARE(NameOf(w.box->SelColor()),
             rosary ? QStringLiteral("white") : QStringLiteral("dark blue"));
    QVERIFY(w.box->Locked());
    QVERIFY(w.c.cmdComenzar->hasFocus());
}

void tst_IntroText::LetsEventsRunBeforeLockingTheRosaryText_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("day");
    // eventsRun is true only when a Rosary day within the week is written.
    QTest::addColumn<bool>("eventsRun");
    // This is the fifth title of that day's set: luminous on Thursday, glorious on Sunday.
    QTest::addColumn<QString>("lastTitle");  // the end of the text written by then
    QTest::newRow("Rosary, Thursday")
        << 1 << 5 << true << QStringLiteral("5º) La institución de la Eucaristía.");
    QTest::newRow("Rosary, Sunday")
        << 1 << 1 << true << QStringLiteral("5º) La coronación de María Santísima.");
    QTest::newRow("Way of the Cross") << 0 << 5 << false << QString();
    QTest::newRow("Rosary, no day: nothing written") << 1 << 0 << false << QString();
}

void tst_IntroText::LetsEventsRunBeforeLockingTheRosaryText() {
    QFETCH(int, mode);
    QFETCH(int, day);
    QFETCH(bool, eventsRun);
    QFETCH(QString, lastTitle);
    IntroWindow w;
    // The box starts locked so that an "unlocked" entry in seen can only come from the intro's own
    // unlocking before it writes.
    w.box->SetLocked(true);
    QStringList seen;  // the box's last line and lock at each event processing
    // Each event processing appends two entries, the last line and the lock state, so two entries
    // mean exactly one call.
    w.platform.events.hook = [&w, &seen](int) {
        seen << w.Lines().last() << (w.box->Locked() ? "locked" : "unlocked");
    };

    w.ShowIntro(mode, day);

    // The Way of the Cross and a Rosary call without a day must not process events, and the box
    // stays locked.
    if (!eventsRun) {
        QCOMPARE(seen, QStringList());
        QVERIFY(w.box->Locked());
        return;
    }
    // Once, with the whole text written and the box not yet locked.
    QCOMPARE(seen.size(), 2);
    // The last line at the time of the call equals the final one, so nothing is written after the
    // events run.
    QCOMPARE(seen.at(0), w.Lines().last());
    QVERIFY2(seen.at(0).endsWith(lastTitle), qPrintable(seen.at(0)));
    QCOMPARE(seen.at(1), QStringLiteral("unlocked"));
    QVERIFY(w.box->Locked());
}

void tst_IntroText::AnotherChoiceReplacesTheWholeText_data() {
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("day");
    QTest::newRow("Rosary Thursday, then Saturday") << 1 << 5 << 1 << 7;
    QTest::newRow("Rosary Sunday, then Monday") << 1 << 1 << 1 << 2;
    QTest::newRow("Rosary, then the Way of the Cross") << 1 << 3 << 0 << 3;
    QTest::newRow("Way of the Cross, then the Rosary") << 0 << 1 << 1 << 1;
    QTest::newRow("Way of the Cross Sunday, then Friday") << 0 << 1 << 0 << 6;
    QTest::newRow("the same day again") << 1 << 4 << 1 << 4;
}

void tst_IntroText::AnotherChoiceReplacesTheWholeText() {
    QFETCH(int, firstMode);
    QFETCH(int, firstDay);
    QFETCH(int, mode);
    QFETCH(int, day);

    // A window that only ever shows the second choice is the reference for what the replacement
    // must produce.
    IntroWindow fresh;
    fresh.ShowIntro(mode, day);

    IntroWindow w;
    w.ShowIntro(firstMode, firstDay);
    const QStringList before = w.Lines();
    w.ShowIntro(mode, day);

    QCOMPARE(w.box->Text(), fresh.box->Text());
    QCOMPARE(BlockColours(w.box), BlockColours(fresh.box));
    QCOMPARE(UncentredTextBlocks(w.box), QList<int>());
    // When the same day is shown again the earlier passage is legitimately present, so only
    // different choices check for leftovers.
    if (firstMode != mode || firstDay != day) {
        // The earlier passage and day line are gone.
        QVERIFY(!w.box->Text().contains(before.at(3)));
        if (firstMode == 1)
            QVERIFY(!w.box->Text().contains(before.at(before.size() - 2)));
    }
    QVERIFY(w.box->Locked());
}

void tst_IntroText::DayOutsideTheWeekWritesNoPassage_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("colours");
    const QString earlier = QStringLiteral("Texto anterior");
    // The Way of the Cross heading is still written for an out-of-range day: an empty line, the
    // heading and two empty paragraphs, so four colour entries.
    const QString heading = QLatin1Char('\n') + WayOfTheCrossHeading + QStringLiteral("\n\n");
    const QStringList headingColours = {QString(), QStringLiteral("magenta"), QString(), QString()};
    // For the Rosary, for day 0 and for a mode that is neither prayer, the earlier text stays as
    // it was, one black paragraph.
    QTest::newRow("Rosary, day 0: the box as it was")
        << 1 << 0 << earlier << QStringList{"#000000"};
    QTest::newRow("Rosary, day 8") << 1 << 8 << earlier << QStringList{"#000000"};
    QTest::newRow("Rosary, day -1") << 1 << -1 << earlier << QStringList{"#000000"};
    QTest::newRow("Way of the Cross, day 0: the heading alone")
        << 0 << 0 << heading << headingColours;
    QTest::newRow("Way of the Cross, day 8") << 0 << 8 << heading << headingColours;
    QTest::newRow("neither prayer: the box as it was")
        << 2 << 3 << earlier << QStringList{"#000000"};
}

void tst_IntroText::DayOutsideTheWeekWritesNoPassage() {
    QFETCH(int, mode);
    QFETCH(int, day);
    QFETCH(QString, text);
    QFETCH(QStringList, colours);
    IntroWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.box->setFocus();
    QVERIFY(w.box->hasFocus());

    w.ShowIntro(mode, day);

    QCOMPARE(w.box->Text(), text);
    QCOMPARE(BlockColours(w.box), colours);
    QVERIFY(w.box->Locked());
    QVERIFY(w.c.cmdComenzar->hasFocus());
    // Writing nothing or only the heading must not process events.
    QCOMPARE(w.platform.events.calls, 0);
}

void tst_IntroText::RosaryRebuildsEveryMysteryIntroduction_data() {
    QTest::addColumn<int>("set");
    // Day 0 shows that the four introductions are rebuilt even with no day.
    QTest::addColumn<int>("day");
    // Whatever the day (even none), all four are rebuilt.
    QTest::newRow("joyful, on a Thursday") << 1 << 5;
    QTest::newRow("sorrowful, on a Sunday") << 2 << 1;
    QTest::newRow("glorious, on a Monday") << 3 << 2;
    QTest::newRow("luminous, with no day") << 4 << 0;
}

void tst_IntroText::RosaryRebuildsEveryMysteryIntroduction() {
    QFETCH(int, set);
    QFETCH(int, day);
    IntroWindow w;
    // The stored introductions are first set to a marker, so any set left unbuilt fails
    // CheckIntroduction.
    w.state.MysteryIntros.fill(QStringLiteral("antes"));
    w.ShowIntro(1, day);
    const QString first = w.state.MysteryIntros.at(static_cast<size_t>(set - 1));
    CheckIntroduction(first, set);
    // day % 7 + 1 always picks another valid day: 5 gives 6, 1 gives 2, 2 gives 3 and 0 gives 1.
    w.ShowIntro(1, day % 7 + 1);  // the same strings every time
    QCOMPARE(w.state.MysteryIntros.at(static_cast<size_t>(set - 1)), first);
}

void tst_IntroText::WayOfTheCrossLeavesTheMysteryIntroductions() {
    IntroWindow w;
    // The same marker shows that the Way of the Cross leaves every stored introduction untouched.
    w.state.MysteryIntros.fill(QStringLiteral("antes"));
    w.ShowIntro(0, 5);
    for (const QString& intro : w.state.MysteryIntros)
        QCOMPARE(intro, QStringLiteral("antes"));
}

void tst_IntroText::DayLineAndIntroductionFollowTheWeekdayTable() {
    IntroWindow w;
    // Index 2 is day 3, Tuesday, because the table is indexed by day minus one.
    w.state.DayNames[2] = QStringLiteral("Día tres");
    w.state.DayMysteryNames[2] = QStringLiteral("Misterios de prueba");
    // Set 4 (luminous) replaces Tuesday's sorrowful mysteries, so the introduction must follow the
    // table rather than the weekday.
    w.state.DayMysterySet[2] = 4;
    w.ShowIntro(1, 3);
    const QStringList lines = w.Lines();
    // Seven lines, because Tuesday's citation shares the passage's line: blank, heading, blank,
    // passage, blank, day line, introduction.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(5), QStringLiteral("Día tres --> Misterios de prueba"));
    CheckIntroduction(lines.at(6), 4);
}

QTEST_MAIN(tst_IntroText)
#include "tst_IntroText.moc"
