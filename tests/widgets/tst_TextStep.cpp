// The text step driven through the real main window, offscreen, with the platform doubles.
// Each prayer is a text step followed by a sound step, so the chain stops at the sound with
// the text step's work left in the box (a script that ended would finish and restore the
// idle display).
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "prayers/Tables.h"
#include "sequence/ControlButtons.h"
#include "sequence/Sequencer.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

namespace {

// The colour table, BBGGRR: every entry a different colour, and the colour each one shows
// ("0000FF" is pure red, "FF0000" pure blue).
const QList<QByteArray> Colours = {"0000FF", "00FF00", "FF0000", "00FFFF", "FFFF00",
                                   "FF00FF", "000080", "008000", "800000"};
const QList<QColor> Shown = {QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255),
                             QColor(255, 255, 0), QColor(0, 255, 255), QColor(255, 0, 255),
                             QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(0, 0, 128)};
// What a text that cannot be shown tells the person, word for word.
const QString FailureMessage = QStringLiteral(
    "Se ha producido un error al leer el texto de seguimiento del Santo Dorozav. Este error no "
    "impedirá que el programa siga funcionando, pero falta algún archivo de texto o está "
    "corrupto.");
// The most characters a text may hold.
constexpr int LongestText = 32767;
// The colour the box inserts in before any marker, and the colour in force from before.
const QColor BoxColour(0x40, 0x40, 0x40);
const QByteArray PreviousColour = "808080";

// Maps a name used in the expected runs to the colour the box should show. "box" and "previous"
// are the two greys, and "1" to "9" are entries of the table. Any other name gives an invalid
// QColor. For example, "3" gives Shown.at(2), which is pure blue (0, 0, 255).
QColor ColourNamed(const QString& name) {
    if (name == QLatin1String("box"))
        return BoxColour;
    if (name == QLatin1String("previous"))
        return QColor(0x80, 0x80, 0x80);
    bool ok = false;
    const int entry = name.toInt(&ok);
    // The range is checked against the full table of nine, not against a Prayer's colourCount, so
    // the names "4" to "9" still resolve when a test trims the table to three.
    if (!ok || entry < 1 || entry > Colours.size())
        return QColor();
    return Shown.at(entry - 1);
}

// Works as the inverse of ColourNamed. Every table entry and both greys differ, so each colour has
// exactly one name. A colour outside them falls back to "#rrggbb" (for example the black of the
// earlier text, "#000000"), so a failed comparison shows what was actually there.
QString NameOf(const QColor& colour) {
    for (const QString& name : {QStringLiteral("box"), QStringLiteral("previous")})
        if (ColourNamed(name) == colour)
            return name;
    for (int k = 1; k <= Colours.size(); ++k)
        if (ColourNamed(QString::number(k)) == colour)
            return QString::number(k);
    return colour.name();
}

// The box's text as runs of one colour: colour name, text, colour name, text, ... A line
// break belongs to the run it ends (to the next run when it comes first).
QStringList Runs(const RichTextBox* box) {
    // Alternates colour name and text: even indexes hold names and odd indexes hold texts.
    QStringList runs;
    // Line breaks met before any fragment exists wait here and are put in front of the first run's
    // text.
    QString breaks;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        // Every block after the first begins where a line break was, and that break ends the run
        // before it.
        if (block != box->document()->begin()) {
            if (runs.isEmpty())
                breaks += QLatin1Char('\n');
            else
                runs.last() += QLatin1Char('\n');
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString colour = NameOf(fragment.charFormat().foreground().color());
            // The entry two from the end is the last run's colour. A fragment of that same colour
            // extends the run instead of starting a new one, so "dos " and "cero" in colour 2 come
            // out as one run, "dos cero".
            if (runs.size() >= 2 && runs.at(runs.size() - 2) == colour) {
                runs.last() += fragment.text();
            } else {
                runs << colour << breaks + fragment.text();
                breaks.clear();
            }
        }
    }
    // A box holding only empty blocks has breaks but no fragments. The label "none" keeps those
    // breaks in the list: two empty blocks give {"none", "\n"}.
    if (!breaks.isEmpty())
        runs << QStringLiteral("none") << breaks;
    return runs;
}

// Joins the texts at odd indexes, which is what the box's Text() should return for those runs.
QString TextOf(const QStringList& runs) {
    QString text;
    for (int k = 1; k < runs.size(); k += 2)
        text += runs.at(k);
    return text;
}

// Checks every block, empty ones included, so a blank line that is not centred also fails.
bool AllCentred(const RichTextBox* box) {
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().alignment() != Qt::AlignHCenter)
            return false;
    return true;
}

// The main window with a script set directly, idle as after its load, the colour table in
// place and a text already in the box.
struct Prayer {
    // The step files live in this folder and go with it. The members are built in order, so files
    // and platform exist before window takes platform.services, and state, c and box are read from
    // the finished window.
    QTemporaryDir files;
    doubles::TestServices platform;
    frmTembal window{platform.services};
    PrayerState& state = window.State();
    MainControls& c = window.Controls();
    RichTextBox* box = c.txtTexto;

    // colourCount keeps only the first entries of the table, so markers past it have no colour
    // record.
    explicit Prayer(const QList<QByteArray>& steps, int colourCount = 9) {
        // The trailing slash is added because file names are appended to FilesPath directly, as
        // WriteFile does.
        state.FilesPath = files.path() + QLatin1Char('/');
        WriteFile(QStringLiteral("TexImage.dat"), QByteArray(64 * 99, ' '));
        FillWeekdayTable(state);
        FillMarkerTables(state);
        // The script is put straight into the state instead of being loaded: Steps holds the step
        // codes, StepCount their number, and FirstStep and StepIndex point the chain at the first
        // of them.
        state.Mode = Modes::Rosary;
        state.DayIndex = 5;
        state.TextColors = Colours.mid(0, colourCount);
        state.TextColor = PreviousColour;
        state.Steps = steps;
        state.StepCount = static_cast<qint16>(steps.size());
        state.FirstStep = 1;
        state.StepIndex = 1;
        // The buttons are set as after a load, so cmdComenzar_Click starts from idle.
        window.Buttons().SetButtons(ControlButtons::ButtonSet::Idle);
        // The earlier text is written in black while the box is unlocked, then the box is locked
        // and its insertion colour set to BoxColour. The text a step writes before any marker
        // therefore differs from the earlier text, which Runs names "#000000".
        box->SetSelColor(Qt::black);
        box->SetText(QStringLiteral("Texto anterior"));
        box->SetLocked(true);
        box->SetSelColor(BoxColour);
    }

    // QVERIFY and QCOMPARE may be used here only because the method returns void: on failure they
    // return from WriteFile alone.
    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(state.FilesPath + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
};

// A text of exactly `length` bytes in nine runs, one per colour of the table, with the
// runs it shows.
QByteArray NineRuns(int length, QStringList* runs) {
    QByteArray text;
    runs->clear();
    // Each run is a two-byte marker, the byte 0x9d and a digit, followed by its fill. With 32767
    // bytes: 32767 / 9 = 3640, so each of runs 1 to 8 has 3638 letters and takes 3640 bytes, 29120
    // in all.
    const int each = length / 9 - 2;
    for (int k = 1; k <= 9; ++k) {
        // The ninth run takes what is left so the total is exactly length: 32767 - 29120 - 2 =
        // 3645 letters.
        const int fill = k < 9 ? each : length - text.size() - 2;
        // Run k is filled with the letter 'a' + k ('b' for run 1 through 'j' for run 9), so
        // neighbouring runs never share a letter.
        const QByteArray part(fill, static_cast<char>('a' + k));
        text += "\x9d" + QByteArray::number(k) + part;
        *runs << QString::number(k) << QString::fromLatin1(part);
    }
    return text;
}

}  // namespace

class tst_TextStep : public QObject {
    Q_OBJECT
  private slots:
    void WritesTheText_data();
    void WritesTheText();
    void BadColourRecordStopsTheText_data();
    void BadColourRecordStopsTheText();
    void TextColourCarriesOverToTheNextText();
    void ThePersonSelectsAndCopiesButNeverEdits_data();
    void ThePersonSelectsAndCopiesButNeverEdits();
    void AClickWhileWritingLeavesTheInsertionPoint();
    void FinishDuringALongTextStopsIt();
};

void tst_TextStep::WritesTheText_data() {
    // A null array means no file is written, which is not the same as an empty or blank file.
    QTest::addColumn<QByteArray>("file");  // null: no file
    QTest::addColumn<int>("colourCount");
    QTest::addColumn<QStringList>("runs");   // empty: the text fails
    QTest::addColumn<QString>("insertion");  // the box's insertion colour afterwards
    QTest::addColumn<QByteArray>("textColor");

    const QString previous = QStringLiteral("previous");
    // With no marker, the whole text is written in the box's insertion colour and the state's
    // TextColor stays as it was.
    QTest::newRow("no marker: the box's colour")
        << QByteArray("Padre nuestro que est\xe1s en el cielo") << 9
        << QStringList{"box", QStringLiteral(u"Padre nuestro que estás en el cielo")} << "box"
        << PreviousColour;
    // The literals are split after each "\x.." escape because a C++ hex escape swallows every hex
    // digit after it, so "\x9d2" or "\xeda" would become one wrong character.
    QTest::newRow("marker first, colour 2")
        << QByteArray(
               "\x9d"
               "2Ave Mar\xed"
               "a")
        << 9 << QStringList{"2", QStringLiteral(u"Ave María")} << "2" << Colours.at(1);
    // A valid marker k sets TextColor to the record at index k - 1, so marker 1 gives
    // Colours.at(0).
    QTest::newRow("text, then a marker")
        << QByteArray(
               "Gloria \x9d"
               "1al Padre")
        << 9 << QStringList{"box", "Gloria ", "1", "al Padre"} << "1" << Colours.at(0);
    // A marker with nothing after it switches the insertion colour back to the colour in force
    // before the step. That text was already written, so only the insertion colour shows it.
    QTest::newRow("marker last: the colour in force again")
        << QByteArray("Gloria al Padre\x9d") << 9 << QStringList{"box", "Gloria al Padre"}
        << previous << PreviousColour;
    // After a valid marker, a bare marker at the end leaves that marker's colour in force.
    QTest::newRow("marker last after a marker")
        << QByteArray(
               "\x9d"
               "3uno\x9d")
        << 9 << QStringList{"3", "uno"} << "3" << Colours.at(2);
    QTest::newRow("repeated markers")
        << QByteArray(
               "\x9d"
               "1uno \x9d"
               "2dos \x9d"
               "3tres \x9d"
               "9nueve")
        << 9 << QStringList{"1", "uno ", "2", "dos ", "3", "tres ", "9", "nueve"} << "9"
        << Colours.at(8);
    // Markers with no text between them leave no empty runs; only the last one colours text.
    QTest::newRow("markers back to back: the last one wins")
        << QByteArray(
               "\x9d"
               "1\x9d"
               "4\x9d"
               "5cinco")
        << 9 << QStringList{"5", "cinco"} << "5" << Colours.at(4);
    // In a quoted text the quotes are dropped and each CR or LF becomes its own line break, so CR
    // LF counts as two.
    QTest::newRow("CR") << QByteArray("\"uno\rdos\"") << 9 << QStringList{"box", "uno\ndos"}
                        << "box" << PreviousColour;
    QTest::newRow("CR LF: two line breaks")
        << QByteArray("\"uno\r\ndos\"") << 9 << QStringList{"box", "uno\n\ndos"} << "box"
        << PreviousColour;
    QTest::newRow("CR LF LF") << QByteArray("\"uno\r\n\ndos\"") << 9
                              << QStringList{"box", "uno\n\n\ndos"} << "box" << PreviousColour;
    // A CR at the end leaves a trailing break, which Runs keeps at the end of the last run.
    QTest::newRow("CR CR") << QByteArray("\"uno\r\rdos\r\"") << 9
                           << QStringList{"box", "uno\n\ndos\n"} << "box" << PreviousColour;
    // The breaks before the marker stay in the box-coloured run, because a break belongs to the
    // run it ends.
    QTest::newRow("CR, then a marker")
        << QByteArray(
               "\"uno\r\n\x9d"
               "2dos\r\n\"")
        << 9 << QStringList{"box", "uno\n\n", "2", "dos\n\n"} << "2" << Colours.at(1);
    QTest::newRow("quoted commas")
        << QByteArray(
               "\"Santa Mar\xed"
               "a, Madre de Dios, ruega\"")
        << 9 << QStringList{"box", QStringLiteral(u"Santa María, Madre de Dios, ruega")} << "box"
        << PreviousColour;
    // Without quotes, the text loses its leading blanks and ends at the first comma, and the blank
    // just before that comma is dropped too.
    QTest::newRow("unquoted: ends at the comma")
        << QByteArray(
               "  Santa Mar\xed"
               "a , Madre de Dios")
        << 9 << QStringList{"box", QStringLiteral(u"Santa María")} << "box" << PreviousColour;
    // The bytes are read as Windows-1252, which gives the curly quotes, the en dash and the
    // inverted marks shown.
    QTest::newRow("Windows-1252 punctuation")
        << QByteArray(
               "\x93\xbf"
               "C\xf3mo?\x94 \x96 \xa1"
               "Am\xe9n!")
        << 9 << QStringList{"box", QStringLiteral(u"“¿Cómo?” – ¡Amén!")} << "box" << PreviousColour;
    // With a table of three entries, an unusable marker drops the marker byte and the character
    // after it. The text goes on in the current colour and joins the run before it.
    QTest::newRow("marker 0 keeps the colour")
        << QByteArray(
               "\x9d"
               "2dos \x9d"
               "0cero")
        << 3 << QStringList{"2", "dos cero"} << "2" << Colours.at(1);
    // The character after the marker is dropped whether or not it is a digit.
    QTest::newRow("marker and a letter keep the colour")
        << QByteArray(
               "\x9d"
               "2dos \x9d"
               "Xequis")
        << 3 << QStringList{"2", "dos equis"} << "2" << Colours.at(1);
    // Digits past the table's size count as unusable, the same as 0.
    QTest::newRow("marker 4 of a table of 3 keeps the colour")
        << QByteArray(
               "\x9d"
               "2dos \x9d"
               "4cuatro")
        << 3 << QStringList{"2", "dos cuatro"} << "2" << Colours.at(1);
    QTest::newRow("marker 9 of a table of 3 keeps the colour")
        << QByteArray(
               "\x9d"
               "2dos \x9d"
               "9nueve")
        << 3 << QStringList{"2", "dos nueve"} << "2" << Colours.at(1);
    QTest::newRow("marker 3, the last of a table of 3")
        << QByteArray(
               "\x9d"
               "3tres")
        << 3 << QStringList{"3", "tres"} << "3" << Colours.at(2);
    // An unusable marker before any valid one switches to the colour in force ("previous"), not to
    // the box's colour.
    QTest::newRow("a bad marker first: the colour in force")
        << QByteArray(
               "uno \x9d"
               "0dos")
        << 3 << QStringList{"box", "uno ", "previous", "dos"} << previous << PreviousColour;

    // The longest text allowed, written as nine runs of nine different colours.
    QStringList runs;
    const QByteArray longest = NineRuns(LongestText, &runs);
    QCOMPARE(longest.size(), 32767);
    QTest::newRow("32767 characters, nine runs") << longest << 9 << runs << "9" << Colours.at(8);
    // One byte past the limit fails the whole text, whether or not it has markers.
    QTest::newRow("32768 characters: too long")
        << QByteArray(longest + 'z') << 9 << QStringList() << QString() << PreviousColour;
    QTest::newRow("32768 characters without a marker: too long")
        << QByteArray(32768, 'a') << 9 << QStringList() << QString() << PreviousColour;
    QTest::newRow("missing file") << QByteArray() << 9 << QStringList() << QString()
                                  << PreviousColour;
    // A file of only blanks and tabs fails as a text with nothing in it.
    QTest::newRow("blank file: no text")
        << QByteArray(" \t ") << 9 << QStringList() << QString() << PreviousColour;
}

void tst_TextStep::WritesTheText() {
    QFETCH(QByteArray, file);
    QFETCH(int, colourCount);
    QFETCH(QStringList, runs);
    QFETCH(QString, insertion);
    QFETCH(QByteArray, textColor);

    // Step 1001 reads 1001.t and step 2001 opens 2001.wav, where the chain stops.
    Prayer p({"1001", "2001"}, colourCount);
    // isNull is used instead of isEmpty so that only the "missing file" row writes nothing.
    if (!file.isNull())
        p.WriteFile(QStringLiteral("1001.t"), file);
    p.window.show();
    // The window must be active for the focus check at the end to pass.
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    const QStringList before = Runs(p.box);

    // The click runs the chain straight through until it stops at the sound step, so every check
    // below sees the text step finished.
    p.window.Sequence().cmdComenzar_Click();

    // The chain went on to the sound step either way.
    QCOMPARE(p.platform.sound.opened, QStringList{"2001.wav"});
    QCOMPARE(p.state.TextColor, textColor);
    // On failure the box keeps the earlier text, is locked, and has BoxColour again as its
    // insertion colour.
    if (runs.isEmpty()) {
        QCOMPARE(p.platform.messages.shown, QStringList{FailureMessage});
        QCOMPARE(Runs(p.box), before);
        QCOMPARE(p.box->Text(), QStringLiteral("Texto anterior"));
        QVERIFY(p.box->Locked());
        QCOMPARE(p.box->SelColor(), BoxColour);
        return;
    }
    QCOMPARE(p.platform.messages.shown, QStringList());
    QCOMPARE(p.box->Text(), TextOf(runs));
    QCOMPARE(Runs(p.box), runs);
    QCOMPARE(NameOf(p.box->SelColor()), insertion);
    QVERIFY(AllCentred(p.box));
    QCOMPARE(p.box->SelAlignment(), 2);  // centred
    QVERIFY(p.box->Locked());
    QVERIFY(p.box->isReadOnly());
    // When a text has been written, focus ends on the pause button.
    QVERIFY(p.c.cmdPausa->hasFocus());
}

// Each record is used as the colour of marker 2.
void tst_TextStep::BadColourRecordStopsTheText_data() {
    QTest::addColumn<QByteArray>("record");
    // Six bytes each, none of them six hexadecimal digits.
    QTest::newRow("0x prefix") << QByteArray("0x00FF");
    QTest::newRow("leading blank") << QByteArray(" 0000F");
    QTest::newRow("trailing blank") << QByteArray("0000F ");
    QTest::newRow("plus sign") << QByteArray("+0FFFF");
    QTest::newRow("minus sign") << QByteArray("-00001");
    QTest::newRow("a letter past F") << QByteArray("00FF0G");
    // The length is passed because the literal holds a NUL, where a plain QByteArray construction
    // would stop.
    QTest::newRow("a NUL byte") << QByteArray("00FF0\0", 6);
}

void tst_TextStep::BadColourRecordStopsTheText() {
    QFETCH(QByteArray, record);
    QCOMPARE(record.size(), 6);
    Prayer p({"1001", "2001"});
    // Marker 2 reads the record at index 1, as the WritesTheText rows show.
    p.state.TextColors[1] = record;
    p.WriteFile(QStringLiteral("1001.t"),
                "\x9d"
                "1uno \x9d"
                "2dos");
    p.window.show();
    p.window.Sequence().cmdComenzar_Click();
    // Told as a damaged text; what came before the bad colour stays, nothing after it.
    QCOMPARE(p.platform.messages.shown, QStringList{FailureMessage});
    // The text stops at the bad record: "uno " in colour 1 is kept and "dos" is never written.
    QCOMPARE(Runs(p.box), (QStringList{"1", "uno "}));
    QCOMPARE(p.box->SelColor(), ColourNamed(QStringLiteral("1")));
    QVERIFY(p.box->Locked());
    // The prayer goes on.
    QCOMPARE(p.platform.sound.opened, QStringList{"2001.wav"});
}

void tst_TextStep::TextColourCarriesOverToTheNextText() {
    // Two text steps run before the sound, so the second one starts from the state the first left.
    Prayer p({"1001", "1002", "2001"});
    p.WriteFile(QStringLiteral("1001.t"),
                "\x9d"
                "3uno");
    p.WriteFile(QStringLiteral("1002.t"),
                "dos \x9d"
                "0tres");
    p.window.show();
    p.window.Sequence().cmdComenzar_Click();
    QCOMPARE(p.platform.messages.shown, QStringList());
    // TextColor is still marker 3's record because the second text's marker 0 changed nothing.
    QCOMPARE(p.state.TextColor, Colours.at(2));
    // The second text starts in the insertion colour the first one left, and its bad
    // marker keeps colour 3 in force.
    QCOMPARE(Runs(p.box), (QStringList{"3", "dos tres"}));
    QCOMPARE(p.box->SelColor(), ColourNamed(QStringLiteral("3")));
}

void tst_TextStep::ThePersonSelectsAndCopiesButNeverEdits_data() {
    QTest::addColumn<bool>("locked");
    QTest::newRow("locked, between steps") << true;
    QTest::newRow("unlocked, as while a step writes") << false;
}

void tst_TextStep::ThePersonSelectsAndCopiesButNeverEdits() {
    QFETCH(bool, locked);
    Prayer p({"1001", "2001"});
    p.WriteFile(QStringLiteral("1001.t"),
                "\x9d"
                "1Dios te salve Mar\xed"
                "a");
    p.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.window.Sequence().cmdComenzar_Click();
    const QString text = QStringLiteral(u"Dios te salve María");
    QCOMPARE(p.box->Text(), text);
    // The lock is set after the step so each row starts from the same written text.
    p.box->SetLocked(locked);
    QWidget* view = p.box->viewport();
    p.box->setFocus();

    // Selecting a word with the mouse and copying it works.
    const QRect firstLine = p.box->cursorRect(QTextCursor(p.box->document()));
    QTest::mouseDClick(
        view, Qt::LeftButton, Qt::NoModifier,
        firstLine.center() + QPoint(p.box->fontMetrics().horizontalAdvance("Di"), 0));
    QCOMPARE(p.box->textCursor().selectedText(), QStringLiteral("Dios"));
    // The clipboard is cleared first, so the comparison proves the copy wrote "Dios".
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Dios"));

    // Typing, deleting, pasting and dropping change nothing.
    QTest::keyClicks(view, QStringLiteral("xyz"));
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_Backspace);
    QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("PEGADO"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QMimeData dropped;
    dropped.setText(QStringLiteral("SOLTADO"));
    const QPoint at = view->rect().center();
    // A drop is only offered after a drag enter, so both events are sent to reach the drop
    // handling.
    QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drop);
    QCOMPARE(p.box->Text(), text);
    QCOMPARE(p.box->Locked(), locked);
}

void tst_TextStep::AClickWhileWritingLeavesTheInsertionPoint() {
    Prayer p({"1001", "2001"});
    // A quoted text of two lines, the first in colour 1 and the second in colour 2, split by a CR.
    p.WriteFile(QStringLiteral("1001.t"),
                "\"\x9d"
                "1uno dos tres\r\x9d"
                "2cuatro cinco seis\"");
    p.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    int clicks = 0;
    // The hook runs at each call the step makes to the events double, with that call's number.
    p.platform.events.hook = [&](int) {
        // Once the first line is in the box, while the second is being read.
        if (clicks > 0 || p.box->Text().isEmpty())
            return;
        ++clicks;
        // The click at (2, 2) puts the cursor near the text's start. The expected runs show that
        // the second line still went on at the end in colour 2 and that the typed "zz" went
        // nowhere.
        QTest::mouseClick(p.box->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTest::keyClicks(p.box->viewport(), QStringLiteral("zz"));
    };
    p.window.Sequence().cmdComenzar_Click();
    p.platform.events.hook = nullptr;
    QCOMPARE(clicks, 1);
    QCOMPARE(Runs(p.box), (QStringList{"1", "uno dos tres\n", "2", "cuatro cinco seis"}));
}

void tst_TextStep::FinishDuringALongTextStopsIt() {
    Prayer p({"1001", "2001"});
    QStringList runs;
    // The nine runs of 32755 bytes plus the 12 bytes of " ultimo-paso" make exactly 32767, so the
    // text is accepted and its last words come last.
    const QByteArray text = NineRuns(LongestText - 12, &runs) + " ultimo-paso";
    p.WriteFile(QStringLiteral("1001.t"), text);
    p.window.show();

    // The step is still writing this long text at its ten-thousandth call to the events double.
    constexpr int ClickAt = 10000;
    QString atClick;
    int clicks = 0;
    p.platform.events.hook = [&](int call) {
        if (call != ClickAt)
            return;
        ++clicks;
        QTest::mouseClick(p.c.cmdFin, Qt::LeftButton);
        // The box's text is captured right after the finish click, to compare with what stays in
        // the box.
        atClick = p.box->Text();
    };
    p.window.Sequence().cmdComenzar_Click();
    p.platform.events.hook = nullptr;

    QCOMPARE(clicks, 1);
    // The finish leaves the chain stopped at its first step without opening any sound.
    QVERIFY(!p.state.Running);
    QCOMPARE(int(p.state.StepIndex), 1);
    QCOMPARE(p.platform.sound.opened, QStringList());
    QCOMPARE(p.platform.sound.OpenCount(), 0);
    // The step wrote part of the text and nothing after the click.
    QVERIFY(!atClick.isEmpty());
    QCOMPARE(p.box->Text(), atClick);
    QVERIFY(!p.box->Text().contains(QLatin1String("ultimo-paso")));
    // After the click the step makes fewer than 100 more calls to the events double before it
    // stops.
    QVERIFY(p.platform.events.calls < ClickAt + 100);
    QVERIFY(p.box->Locked());
    // Idle again: a second prayer plays the whole text.
    p.window.Sequence().cmdComenzar_Click();
    QVERIFY(p.box->Text().endsWith(QLatin1String("ultimo-paso")));
    QCOMPARE(p.platform.sound.opened, QStringList{"2001.wav"});
}

QTEST_MAIN(tst_TextStep)
#include "tst_TextStep.moc"
