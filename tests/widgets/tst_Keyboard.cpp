// The main window driven from the keyboard: the real window, loaded offscreen with the
// platform doubles, receives key presses as the desktop delivers them (to the control with
// the focus) and must end in the same states as with the mouse.
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "controls/FocusMark.h"
#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "sequence/Sequencer.h"
#include "tests/doubles/Doubles.h"
#include "ui/HelpButton.h"
#include "ui/frmTembal.h"
#include "ui/frmWeb.h"

namespace {

constexpr int Sunday = 1, Thursday = 5;

// The window after its load, active, on a given day. Each Rosary script is the picture
// "000N" (N its set) and two beads; the Way of the Cross is the picture "0100" and a station.
struct Window {
    QTemporaryDir folder;
    doubles::TestServices platform;
    frmTembal window{platform.services};
    PrayerState& state = window.State();
    MainControls& c = window.Controls();

    // Loads from `applicationFolder` (read only) when given, else from the short scripts.
    explicit Window(int today = Thursday, const QString& applicationFolder = QString()) {
        // 2026-12-06 is a Sunday.
        platform.clock.now = QDateTime(QDate(2026, 12, 6).addDays(today - 1), QTime(9, 30));
        if (applicationFolder.isEmpty()) {
            QDir(folder.path()).mkdir(QStringLiteral("Files"));
            for (int n = 1; n <= 4; ++n)
                Write(QStringLiteral("ros%1.gui").arg(n),
                      "000" + QByteArray::number(n) + "20232024");
            Write(QStringLiteral("via1.gui"), "01002101");
            Write(QStringLiteral("TexImage.dat"), QByteArray(64 * 200, ' '));
            Write(QStringLiteral("coltex.txt"), QByteArray("FFFFFF00FFFF").repeated(4) + "C0C0C0");
        }
        QVERIFY(window.Load(applicationFolder.isEmpty() ? folder.path() : applicationFolder));
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.path() + "/Files/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Presses and releases keys given by name ("Space", "Ctrl+Q", "J" ...); a name ending
    // in "*" is a key held down until it repeats once. "Tab>" and a control's name tabs to
    // that control; "tick" lets the sound that plays end and the timer tick.
    void Press(const QString& keys) {
        for (QString name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (name.startsWith(QLatin1String("Tab>"))) {
                TabTo(Control(name.mid(4)));
                continue;
            }
            if (name == QLatin1String("tick")) {
                platform.sound.Finish(state.SoundDevice);
                window.Sequence().Timer1_Timer();
                continue;
            }
            const bool held = name.endsWith(QLatin1Char('*'));
            if (held)
                name.chop(1);
            const QKeySequence key(name);
            QVERIFY2(key.count() == 1, qPrintable(name));
            const Qt::Key code = key[0].key();
            const Qt::KeyboardModifiers modifiers = key[0].keyboardModifiers();
            if (!held) {
                QTest::keyClick(window.windowHandle(), code, modifiers);
                continue;
            }
            QTest::keyPress(window.windowHandle(), code, modifiers);
            QKeyEvent repeat(QEvent::KeyPress, code, modifiers, QString(), true);
            QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &repeat);
            QTest::keyRelease(window.windowHandle(), code, modifiers);
        }
    }

    QString Buttons() const {
        QString set;
        for (const PictureBox* b : {c.cmdComenzar, c.cmdPausa, c.cmdFin, c.cmdInfo})
            set += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return set;
    }
    int SelectedDay() const {
        for (int d = 0; d < 7; ++d)
            if (c.Option1.at(d)->isChecked())
                return d + 1;
        return 0;
    }

    // The controls by the names the person sees: the button's tooltip, the day letter, the
    // prayer.
    QWidget* Control(const QString& name) const {
        for (PictureBox* b : {c.cmdComenzar, c.cmdPausa, c.cmdFin, c.cmdInfo, c.cmdSalir})
            if (b->toolTip() == name)
                return b;
        for (int d = 0; d < 7; ++d)
            if (c.lblDS.at(d)->text() == name)
                return c.Option1.at(d);
        if (name == QLatin1String("Zidedivev"))
            return c.optTembal.at(0);
        if (name == QLatin1String("Dorozav"))
            return c.optTembal.at(1);
        if (name == QLatin1String("text"))
            return c.txtTexto;
        return nullptr;
    }
    QString Name(QWidget* control) const {
        for (const QString& name : AllNames())
            if (Control(name) == control)
                return name;
        return control ? QString::fromLatin1(control->metaObject()->className())
                       : QStringLiteral("none");
    }
    static QStringList AllNames() {
        return QStringLiteral(
                   "Comenzar Pausa/Continuar Finalizar Ayudas Salir D L M X J V S "
                   "Zidedivev Dorozav text")
            .split(QLatin1Char(' '));
    }
    QString FocusName() const { return Name(window.focusWidget()); }

    // Tabs until the control has the focus, as a person would.
    void TabTo(QWidget* control) {
        for (int i = 0; i < 20; ++i) {
            Press(QStringLiteral("Tab"));
            if (window.focusWidget() == control)
                return;
        }
        QFAIL(qPrintable(Name(control) + " cannot be reached with Tab"));
    }
};

// The generated prayers, each with the places its marker is told at, in their order.
void AddWholePrayers() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("places");
    QStringList rosary;
    for (int decade = 1; decade <= 5; ++decade) {
        rosary << QStringLiteral("Decena %1, Padrenuestro").arg(decade);
        for (int bead = 1; bead <= 10; ++bead)
            rosary << QStringLiteral("Decena %1, Avemaría %2").arg(decade).arg(bead);
    }
    QStringList way;
    for (int station = 1; station <= 14; ++station)
        way << QStringLiteral("Estación %1").arg(station);
    QTest::newRow("Rosary, Saturday") << "S" << rosary;
    QTest::newRow("Rosary, Wednesday") << "X" << rosary;
    QTest::newRow("Way of the Cross") << "C" << way;
}

}  // namespace

class tst_Keyboard : public QObject {
    Q_OBJECT
  private slots:
    void KeysDriveTheStateTable_data();
    void KeysDriveTheStateTable();
    void DayKeys_data();
    void DayKeys();
    void LeftAndRightStepAPausedPrayer_data();
    void LeftAndRightStepAPausedPrayer();
    void F1OpensHelpAndTheWindowTakesTheKeyboardBack();
    void CtrlQEndsTheProgramAsExitDoes();
    void ShowingAControlLeavesTheKeyboardAlone();
    void TabReachesEveryEnabledControl_data();
    void TabReachesEveryEnabledControl();
    void SpaceActsOnTheControlTabReached_data();
    void SpaceActsOnTheControlTabReached();
    void FocusMarkOnlyForTheKeyboard_data();
    void FocusMarkOnlyForTheKeyboard();
    void AWholePrayerWithTheKeysAlone_data();
    void AWholePrayerWithTheKeysAlone();
    void AWholePrayerSteppedThroughWhilePaused_data();
    void AWholePrayerSteppedThroughWhilePaused();
};

// Every row starts idle on a Thursday Rosary ("0005" picture, then beads 2023 and 2024).
void tst_Keyboard::KeysDriveTheStateTable_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("buttons");  // Start, Pause, Finish, Help enabled
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("played");  // sounds played
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("day");

    QTest::newRow("idle, Space starts") << "Space"
                                        << "0110" << false << 1 << 1 << Thursday;
    QTest::newRow("Space held down starts only") << "Space*"
                                                 << "0110" << false << 1 << 1 << Thursday;
    QTest::newRow("idle, Enter starts") << "Return"
                                        << "0110" << false << 1 << 1 << Thursday;
    QTest::newRow("running, Space pauses") << "Space Space"
                                           << "0101" << true << 1 << 1 << Thursday;
    QTest::newRow("paused, Enter continues") << "Space Space Return"
                                             << "0110" << false << 2 << 1 << Thursday;
    QTest::newRow("keypad Enter continues too") << "Space Space Enter"
                                                << "0110" << false << 2 << 1 << Thursday;
    QTest::newRow("running, Escape finishes") << "Space Escape"
                                              << "1001" << false << 1 << 1 << Thursday;
    QTest::newRow("the prayer goes on between keys") << "Space tick Space"
                                                     << "0101" << true << 2 << 1 << Thursday;
    // When Start or Finish disables itself, the focus passes on to a control where Space
    // still does what it should, and never to Exit.
    QTest::newRow("Start reached by Tab: Space starts, Space pauses")
        << "Tab>Comenzar Space Space"
        << "0101" << true << 1 << 1 << Thursday;
    QTest::newRow("Finish reached by Tab: Space finishes, Space starts again")
        << "Space Tab>Finalizar Space Space"
        << "0110" << false << 2 << 1 << Thursday;
    QTest::newRow("idle, Escape does nothing") << "Escape"
                                               << "1001" << false << 0 << 1 << Thursday;
    QTest::newRow("paused, Escape does nothing (Finish is off)")
        << "Space Space Escape"
        << "0101" << true << 1 << 1 << Thursday;
    QTest::newRow("running, F1 does nothing (Help is off)")
        << "Space F1"
        << "0110" << false << 1 << 1 << Thursday;
    QTest::newRow("running, day letters do nothing") << "Space L D"
                                                     << "0110" << false << 1 << 1 << Thursday;
    QTest::newRow("running, arrows do nothing") << "Space Down Up"
                                                << "0110" << false << 1 << 1 << Thursday;
    QTest::newRow("running, prayer letters do nothing") << "Space C"
                                                        << "0110" << false << 1 << 1 << Thursday;
    QTest::newRow("idle, C chooses the Way of the Cross") << "C"
                                                          << "1001" << false << 0 << 0 << Thursday;
    QTest::newRow("R chooses the Rosary again, on today") << "C Down R"
                                                          << "1001" << false << 0 << 1 << Thursday;
    QTest::newRow("after Finish the days answer again") << "Space Escape M"
                                                        << "1001" << false << 1 << 1 << 3;
    QTest::newRow("keys with Ctrl or Alt are not the window's")
        << "Ctrl+Space Alt+Return Ctrl+D"
        << "1001" << false << 0 << 1 << Thursday;
}

void tst_Keyboard::KeysDriveTheStateTable() {
    QFETCH(QString, keys);
    QFETCH(QString, buttons);
    QFETCH(bool, paused);
    QFETCH(int, played);
    QFETCH(int, mode);
    QFETCH(int, day);
    Window w;
    w.Press(keys);

    QCOMPARE(w.Buttons(), buttons);
    const bool running = buttons.at(1) == QLatin1Char('1');
    QCOMPARE(w.state.Running, running);
    QCOMPARE(w.c.FraDias->isEnabled(), !running);
    QCOMPARE(w.state.Paused && running, paused);
    QCOMPARE(w.platform.sound.played.size(), played);
    QCOMPARE(w.state.Mode, mode);
    QCOMPARE(w.state.DayIndex, day);
    QVERIFY(w.window.isVisible());
    QVERIFY(!w.window.Help().Window());
    QCOMPARE(w.platform.process.ends, 0);
    QVERIFY(w.platform.messages.shown.isEmpty());
}

// A day key selects the day and runs its Click: the title and the script follow it.
void tst_Keyboard::DayKeys_data() {
    QTest::addColumn<int>("today");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("day");
    const char* const letters[] = {"D", "L", "M", "X", "J", "V", "S"};
    for (int day = 1; day <= 7; ++day)
        QTest::addRow("%s", letters[day - 1]) << (day == Thursday ? Sunday : Thursday)
                                              << QString::fromLatin1(letters[day - 1]) << day;
    QTest::newRow("Down, the next day") << Thursday << "Down" << 6;
    QTest::newRow("Right, the next day") << Thursday << "Right" << 6;
    QTest::newRow("Up, the day before") << Thursday << "Up" << 4;
    QTest::newRow("Left, the day before") << Thursday << "Left" << 4;
    QTest::newRow("Saturday, Down: round to Sunday") << 7 << "Down" << Sunday;
    QTest::newRow("Sunday, Up: round to Saturday") << Sunday << "Up" << 7;
    QTest::newRow("two presses, two days") << Thursday << "Down Down" << 7;
    QTest::newRow("an arrow held down, one day") << Thursday << "Down*" << 6;
    QTest::newRow("in the Way of the Cross too") << Thursday << "C X" << 4;
}

void tst_Keyboard::DayKeys() {
    QFETCH(int, today);
    QFETCH(QString, keys);
    QFETCH(int, day);
    const int sets[] = {3, 1, 2, 3, 4, 2, 1};
    const char* const mysteries[] = {"Gozosos", "Dolorosos", "Gloriosos", "Luminosos"};
    Window w(today);
    w.Press(keys);

    QCOMPARE(w.state.DayIndex, day);
    QCOMPARE(w.SelectedDay(), day);
    QCOMPARE(w.state.StepIndex, 1);
    QVERIFY(!w.state.Running);
    if (w.state.Mode == Modes::Rosary) {
        const int set = sets[day - 1];
        QCOMPARE(w.state.Steps.first(), "000" + QByteArray::number(set));
        QVERIFY2(w.c.lblTitulo->text().endsWith(QString::fromLatin1(mysteries[set - 1])),
                 qPrintable(w.c.lblTitulo->text()));
    } else {
        QCOMPARE(w.state.Steps.first(), QByteArray("0100"));
        QCOMPARE(w.c.lblTitulo->text().left(19), QStringLiteral(" El Santo Zidedivev"));
    }
    QVERIFY(w.platform.messages.shown.isEmpty());
}

// While paused, Left and Right go to the sound step before or after; the day stays, and so
// do the other arrows. Thursday's Rosary: the picture "0004", then beads 2023 and 2024.
void tst_Keyboard::LeftAndRightStepAPausedPrayer_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("bead");  // the small bead the marker is on, and told
    QTest::addColumn<QStringList>("played");
    const QStringList first{"2023.wav"};
    QTest::newRow("Right: the next bead") << "Space Space Right" << 3 << 2 << first;
    QTest::newRow("Right, then Enter plays it")
        << "Space Space Right Return" << 3 << 2 << QStringList{"2023.wav", "2024.wav"};
    QTest::newRow("Left at the first sound: nothing") << "Space Space Left" << 2 << 1 << first;
    QTest::newRow("Right, Left: back on the first bead")
        << "Space Space Right Left" << 2 << 1 << first;
    QTest::newRow("Right at the last sound: nothing")
        << "Space tick Space Right" << 3 << 2 << QStringList{"2023.wav", "2024.wav"};
    QTest::newRow("Down and Up: nothing") << "Space Space Down Up" << 2 << 1 << first;
    QTest::newRow("not paused, Right: nothing") << "Space Right" << 2 << 1 << first;
}

void tst_Keyboard::LeftAndRightStepAPausedPrayer() {
    QFETCH(QString, keys);
    QFETCH(int, step);
    QFETCH(int, bead);
    QFETCH(QStringList, played);
    Window w;
    w.Press(keys);

    QCOMPARE(w.state.StepIndex, step);
    QCOMPARE(w.state.SmallBeadCount, bead);
    QCOMPARE(w.c.imgRos->toolTip(), QStringLiteral("Decena 1, Avemaría %1").arg(bead));
    QCOMPARE(w.platform.sound.played, played);
    QVERIFY(w.state.Running);
    QCOMPARE(w.state.DayIndex, Thursday);
    QCOMPARE(w.SelectedDay(), Thursday);
    QVERIFY(w.platform.messages.shown.isEmpty());
}

void tst_Keyboard::F1OpensHelpAndTheWindowTakesTheKeyboardBack() {
    Window w;
    w.Press(QStringLiteral("Space Space F1"));  // Help is on while paused
    const QPointer<frmWeb> help = w.window.Help().Window();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!w.window.isVisible());
    QVERIFY(w.state.Paused);

    // Escape in the help window closes it, as its close picture does.
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    QVERIFY(!help || help->isHidden());
    QTRY_VERIFY(!help);
    QVERIFY(w.window.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // The keyboard works on at once: Enter continues the prayer that help found paused.
    w.Press(QStringLiteral("Return"));
    QVERIFY(!w.state.Paused);
    QCOMPARE(w.platform.sound.played.size(), 2);
}

void tst_Keyboard::CtrlQEndsTheProgramAsExitDoes() {
    Window w;
    w.Press(QStringLiteral("Space"));
    const quint32 device = w.state.SoundDevice;
    QVERIFY(w.platform.sound.IsOpen(device));
    w.Press(QStringLiteral("Ctrl+Q"));
    QCOMPARE(w.platform.process.ends, 1);
    QVERIFY(!w.platform.sound.IsOpen(device));
    QVERIFY(!w.window.isVisible());
}

// A control shown while the person works in another program (the marker moving on to its
// bead) leaves the keyboard there; only the window's own showing asks for it.
void tst_Keyboard::ShowingAControlLeavesTheKeyboardAlone() {
    Window w;
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.c.imgBrillo->show();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), &other);
}

// Tab from the given control, as often as the list is long, and the focus visits the
// listed controls in turn; disabled controls are passed over.
void tst_Keyboard::TabReachesEveryEnabledControl_data() {
    QTest::addColumn<QString>("before");  // keys that set the state up
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("visits");
    QTest::newRow("idle") << ""
                          << "Salir"
                          << "Tab"
                          << "D L M X J V S Zidedivev Dorozav Comenzar Ayudas Salir";
    QTest::newRow("idle, backwards") << ""
                                     << "Salir"
                                     << "Shift+Tab"
                                     << "Ayudas Comenzar Dorozav Zidedivev S V J X M L D Salir";
    QTest::newRow("idle, from the text") << ""
                                         << "text"
                                         << "Tab"
                                         << "Comenzar";
    QTest::newRow("idle, backwards from the text") << ""
                                                   << "text"
                                                   << "Backtab"
                                                   << "Dorozav";
    QTest::newRow("running") << "Space"
                             << "Salir"
                             << "Tab"
                             << "Pausa/Continuar Finalizar Salir";
    QTest::newRow("paused") << "Space Space"
                            << "Salir"
                            << "Tab"
                            << "Pausa/Continuar Ayudas Salir";
}

void tst_Keyboard::TabReachesEveryEnabledControl() {
    QFETCH(QString, before);
    QFETCH(QString, from);
    QFETCH(QString, key);
    QFETCH(QString, visits);
    Window w;
    w.Press(before);
    w.Control(from)->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i < visits.count(QLatin1Char(' ')) + 1; ++i) {
        w.Press(key);
        visited << w.FocusName();
    }
    QCOMPARE(visited.join(QLatin1Char(' ')), visits);
}

// Space or Enter on a control that Tab brought the focus to acts on that control; with the
// focus put there otherwise (by the program, by the mouse), they start the prayer.
void tst_Keyboard::SpaceActsOnTheControlTabReached_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("outcome");  // exit, help, started, day 3, mode 0
    QTest::newRow("Exit by Tab, Space") << "Salir" << true << "Space"
                                        << "exit";
    QTest::newRow("Help by Tab, Enter") << "Ayudas" << true << "Return"
                                        << "help";
    QTest::newRow("Start by Tab, Space") << "Comenzar" << true << "Space"
                                         << "started";
    QTest::newRow("a day by Tab, Space") << "M" << true << "Space"
                                         << "day 3";
    QTest::newRow("a prayer by Tab, Enter") << "Zidedivev" << true << "Return"
                                            << "mode 0";
    QTest::newRow("Exit focused otherwise, Space") << "Salir" << false << "Space"
                                                   << "started";
    QTest::newRow("a day focused by the mouse, Space") << "M" << false << "Space"
                                                       << "started";
}

void tst_Keyboard::SpaceActsOnTheControlTabReached() {
    QFETCH(QString, control);
    QFETCH(bool, byTab);
    QFETCH(QString, key);
    QFETCH(QString, outcome);
    Window w;
    QWidget* target = w.Control(control);
    if (byTab) {
        w.TabTo(target);
    } else {
        w.Press(QStringLiteral("Tab"));  // the keyboard was used, then the mouse
        QTest::mouseClick(w.c.lblImagen, Qt::LeftButton);
        target->setFocus(Qt::MouseFocusReason);
    }
    w.Press(key);

    QCOMPARE(w.platform.process.ends, outcome == QLatin1String("exit") ? 1 : 0);
    QCOMPARE(w.window.Help().Window() != nullptr, outcome == QLatin1String("help"));
    QCOMPARE(w.state.Running, outcome == QLatin1String("started"));
    QCOMPARE(w.state.DayIndex, outcome == QLatin1String("day 3") ? 3 : Thursday);
    QCOMPARE(w.state.Mode, outcome == QLatin1String("mode 0") ? 0 : 1);
}

// The mark is drawn by the control while the keyboard brought the focus to it: not when
// the program or the mouse put the focus there, and no more after a mouse press.
void tst_Keyboard::FocusMarkOnlyForTheKeyboard_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("inset");  // where the mark's left edge lies, in pixels
    QTest::newRow("picture button") << "Comenzar" << 0;
    QTest::newRow("day option") << "X" << 0;
    QTest::newRow("prayer option (inside its gold edge)") << "Dorozav" << 4;
}

void tst_Keyboard::FocusMarkOnlyForTheKeyboard() {
    QFETCH(QString, control);
    QFETCH(int, inset);
    Window w;
    QWidget* target = w.Control(control);
    const QPoint onMark(inset, target->height() / 2);
    const QRgb mark = FocusMark::Colour.rgb();

    w.c.cmdSalir->setFocus();
    const QImage unfocused = target->grab().toImage();
    target->setFocus();
    QVERIFY(target->hasFocus());
    QCOMPARE(target->grab().toImage(), unfocused);

    w.TabTo(target);
    const QImage marked = target->grab().toImage();
    QCOMPARE(marked.pixel(onMark), mark);
    QVERIFY(unfocused.pixel(onMark) != mark);
    // The mark is an outline: the middle of the control is as it was.
    const QPoint middle = target->rect().center();
    QCOMPARE(marked.pixel(middle), unfocused.pixel(middle));

    QTest::mouseClick(w.c.lblImagen, Qt::LeftButton);
    QVERIFY(target->hasFocus());
    QCOMPARE(target->grab().toImage(), unfocused);
}

// The generated prayers of the build, prayed from beginning to end with keys alone and
// paused and continued once on the way: the bead picture tells every place in its order,
// and the prayer ends by itself, leaving Start for the next.
void tst_Keyboard::AWholePrayerWithTheKeysAlone_data() {
    AddWholePrayers();
}

void tst_Keyboard::AWholePrayerWithTheKeysAlone() {
    QFETCH(QString, choice);
    QFETCH(QStringList, places);
    const QString content = QStringLiteral(ORVALEN_CONTENT_FOLDER);
    if (content.isEmpty())
        QSKIP("built without the generated content (ORVALEN_CONTENT=OFF)");
    Window w(Thursday, content);
    w.Press(choice + QStringLiteral(" Space"));
    QStringList told;
    for (int tick = 0; w.state.Running && tick < 1000; ++tick) {
        const QString place = w.c.imgRos->toolTip();
        if (told.isEmpty() || told.last() != place)
            told << place;
        if (tick == 30)
            w.Press(QStringLiteral("Space Space"));
        w.Press(QStringLiteral("tick"));
    }

    QVERIFY2(!w.state.Running, "the prayer did not end within 1000 ticks");
    QCOMPARE(w.Buttons(), QStringLiteral("1001"));
    told.removeAll(w.c.imgRos->toolTip());  // the picture's own words before and after
    QCOMPARE(told, places);
    // Every sound step played once, and the one that Space interrupted once more.
    const auto sounds =
        std::count_if(w.state.Steps.cbegin(), w.state.Steps.cend(),
                      [](const StepCode& code) { return code.at(0) == StepKinds::Sound; });
    QCOMPARE(w.platform.sound.played.size(), sounds + 1);
    QVERIFY(w.platform.messages.shown.isEmpty());
}

// The generated prayers stepped through while paused, with Right to their last sound and
// Left back to their first: the bead picture tells every place in its order and back again,
// every picture and text is found, and Enter then prays on from the first sound.
void tst_Keyboard::AWholePrayerSteppedThroughWhilePaused_data() {
    AddWholePrayers();
}

void tst_Keyboard::AWholePrayerSteppedThroughWhilePaused() {
    QFETCH(QString, choice);
    QFETCH(QStringList, places);
    const QString content = QStringLiteral(ORVALEN_CONTENT_FOLDER);
    if (content.isEmpty())
        QSKIP("built without the generated content (ORVALEN_CONTENT=OFF)");
    Window w(Thursday, content);
    w.Press(choice + QStringLiteral(" Space Space"));
    QVERIFY(w.state.Paused);
    const qint16 first = w.state.StepIndex;
    // The places told while the key is pressed until the prayer goes no further.
    const auto walk = [&w](const QString& key) {
        QStringList told;
        for (int press = 0; press < 1000; ++press) {
            QCoreApplication::processEvents();  // the place leaves with a hidden marker
            const QString place = w.c.imgRos->toolTip();
            if (!place.isEmpty() && (told.isEmpty() || told.last() != place))
                told << place;
            const qint16 before = w.state.StepIndex;
            w.Press(key);
            if (w.state.StepIndex == before)
                break;
        }
        return told;
    };

    QCOMPARE(walk(QStringLiteral("Right")), places);
    QCOMPARE(w.state.StepKind, StepKinds::Sound);
    std::reverse(places.begin(), places.end());
    QCOMPARE(walk(QStringLiteral("Left")), places);
    QCOMPARE(w.state.StepIndex, first);
    QCOMPARE(w.state.SmallBeadCount + w.state.LargeBeadCount + w.state.StationCount, 0);
    QVERIFY(w.platform.messages.shown.isEmpty());
    const QString sound = QString::fromLatin1(w.state.Step(first)) + QStringLiteral(".wav");
    QCOMPARE(QFileInfo(w.platform.sound.played.constLast()).fileName(), sound);
    w.Press(QStringLiteral("Return"));
    QVERIFY(!w.state.Paused);
    QCOMPARE(w.platform.sound.played.size(), 2);
    QCOMPARE(QFileInfo(w.platform.sound.played.constLast()).fileName(), sound);
}

QTEST_MAIN(tst_Keyboard)
#include "tst_Keyboard.moc"
