// What a screen reader learns of the main window and the help window, offscreen with the
// platform doubles: every control's Spanish name, role and description; the picture
// buttons' "Press" action; the marker's place spoken at each move of a prayer played
// through the sequencer, and the bead picture's tooltip that follows it.
#include <QAccessible>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "media/MarkerPlace.h"
#include "prayers/Tables.h"
#include "sequence/ControlButtons.h"
#include "sequence/Sequencer.h"
#include "tests/doubles/Doubles.h"
#include "tests/widgets/IdlePrayer.h"
#include "ui/frmTembal.h"
#include "ui/frmWeb.h"

namespace {

// Returns null for an object that has no accessible interface; callers that dereference the result
// at once rely on the control being one that has one.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The notification through which the marker's place is spoken: an object of the bead
// picture's that a screen reader sees shown anew with every move. (Offscreen no event
// reaches anyone; tst_AccessibilityTree hears them through AT-SPI.)
QAccessibleInterface* PlaceNotification(PictureBox* imgRos) {
    // Only the bead picture's direct children are searched, and the first one whose role is
    // Notification wins; when none has that role the result is null.
    for (QObject* child : imgRos->children())
        if (QAccessibleInterface* iface = Accessible(child))
            if (iface->role() == QAccessible::Notification)
                return iface;
    return nullptr;
}

// The main window idle with a script of sound steps set directly, as after its load.
struct Prayer : IdlePrayer {
    // The script is split on single spaces into one step per word, so "2023" is a one-step prayer;
    // two spaces in a row would give an empty step.
    explicit Prayer(const QByteArray& script = "2023", qint16 mode = Modes::Rosary)
        : IdlePrayer(script.split(' '), mode) {}

    QString RosTip() const { return c.imgRos->toolTip(); }
    QString RosDescription() const { return Accessible(c.imgRos)->text(QAccessible::Description); }
    // Dereferences the notification without a check, so it may only be used once PlaceNotification
    // has been seen to find one, as EveryMoveIsSpoken verifies first.
    QString Place() const { return PlaceNotification(c.imgRos)->text(QAccessible::Name); }
};

}  // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT
  private slots:
    void ControlsHaveSpanishNames_data();
    void ControlsHaveSpanishNames();
    void LabelsAreReadByTheirText();
    void OptionsAreRadioButtonsWithTheirSelection();
    void PressRunsTheButtonsClick_data();
    void PressRunsTheButtonsClick();
    void PauseIsNamedByItsRole();
    void PlaceTexts_data();
    void PlaceTexts();
    void EveryMoveIsSpoken_data();
    void EveryMoveIsSpoken();
    void BeadPictureLosesThePlaceWhenTheMarkerHides_data();
    void BeadPictureLosesThePlaceWhenTheMarkerHides();
};

using Pick = std::function<QWidget*(Prayer&, frmWeb&)>;
// Registers the picker type so QTest data columns can hold it and QFETCH can take it back out.
Q_DECLARE_METATYPE(Pick)

void tst_Accessibility::ControlsHaveSpanishNames_data() {
    QTest::addColumn<Pick>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const int button = QAccessible::Button, graphic = QAccessible::Graphic,
              radio = QAccessible::RadioButton;
    // The data function runs before any window exists, so each row stores a way to find its
    // control in the Prayer built later by the test, not the widget itself.
    auto main = [](PictureBox* MainControls::*member) {
        return Pick([member](Prayer& p, frmWeb&) { return p.c.*member; });
    };
    auto help = [](PictureBox* WebControls::*member) {
        return Pick([member](Prayer&, frmWeb& w) { return w.Controls().*member; });
    };
    QTest::newRow("cmdComenzar") << main(&MainControls::cmdComenzar) << "Comenzar" << button;
    QTest::newRow("cmdPausa") << main(&MainControls::cmdPausa) << "Pausa" << button;
    QTest::newRow("cmdFin") << main(&MainControls::cmdFin) << "Terminar" << button;
    QTest::newRow("cmdInfo") << main(&MainControls::cmdInfo) << "Ayuda" << button;
    QTest::newRow("cmdSalir") << main(&MainControls::cmdSalir) << "Salir" << button;
    // The choices and the text box are not PictureBox members, so they get their own pickers
    // rather than the pointer-to-member helpers.
    QTest::newRow("optTembal(0)") << Pick([](Prayer& p, frmWeb&) { return p.c.optTembal[0]; })
                                  << "Santo Zidedivev" << radio;
    QTest::newRow("optTembal(1)") << Pick([](Prayer& p, frmWeb&) { return p.c.optTembal[1]; })
                                  << "Santo Dorozav" << radio;
    // The days start on Sunday, so index d names Option1[d]; fromUtf8 keeps the accents of
    // Miércoles and Sábado.
    const char* days[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
    for (int d = 0; d < 7; ++d)
        QTest::addRow("Option1(%d)", d) << Pick([d](Prayer& p, frmWeb&) { return p.c.Option1[d]; })
                                        << QString::fromUtf8(days[d]) << radio;
    QTest::newRow("imgMin") << main(&MainControls::imgMin) << "Minimizar" << button;
    QTest::newRow("imgCerrar") << main(&MainControls::imgCerrar) << "Cerrar" << button;
    // The maximise picture and the icon do nothing when clicked: they are no buttons.
    QTest::newRow("imgMax") << main(&MainControls::imgMax) << "Maximizar" << graphic;
    QTest::newRow("imgControl") << main(&MainControls::imgControl) << "Icono de la ventana"
                                << graphic;
    QTest::newRow("imgTitulo") << main(&MainControls::imgTitulo) << "Barra de título" << graphic;
    QTest::newRow("imgRos") << main(&MainControls::imgRos) << "Avance de la oración" << graphic;
    QTest::newRow("imgImagen") << main(&MainControls::imgImagen) << "Imagen de la oración"
                               << graphic;
    QTest::newRow("txtTexto") << Pick([](Prayer& p, frmWeb&) { return p.c.txtTexto; })
                              << "Texto de la oración" << int(QAccessible::EditableText);
    QTest::newRow("help imgMin") << help(&WebControls::imgMin) << "Minimizar" << button;
    QTest::newRow("help imgCerrar") << help(&WebControls::imgCerrar) << "Cerrar" << button;
    QTest::newRow("help imgMax") << help(&WebControls::imgMax) << "Maximizar" << graphic;
    QTest::newRow("help imgControl")
        << help(&WebControls::imgControl) << "Icono de la ventana" << graphic;
    QTest::newRow("help imgTitulo")
        << help(&WebControls::imgTitulo) << "Barra de título" << graphic;
}

void tst_Accessibility::ControlsHaveSpanishNames() {
    QFETCH(Pick, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    Prayer p;
    // Declared after p, the help window is destroyed first and leaves its parent, so p.window
    // never deletes it a second time.
    frmWeb web(p.platform.pictures, p.platform.clock, &p.window, p.files.path(), p.state.FilesPath);
    QAccessibleInterface* iface = Accessible(control(p, web));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
    // The description must exist and must say more than the name alone.
    QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    QVERIFY(iface->text(QAccessible::Description) != name);
}

void tst_Accessibility::LabelsAreReadByTheirText() {
    Prayer p;
    frmWeb web(p.platform.pictures, p.platform.clock, &p.window, p.files.path(), p.state.FilesPath);
    web.Form_Load();
    p.c.lblImagen->setText(QStringLiteral("La Anunciación"));
    p.c.txtTexto->setPlainText(QStringLiteral("Dios te salve, María"));
    // The titles' expected text is read from the labels themselves, so for them only the agreement
    // of the accessible name with the shown text is checked, not its wording.
    const struct {
        QWidget* widget;
        QString text;
    } labels[] = {{p.c.lblTitulo, p.c.lblTitulo->text()},
                  {p.c.lblImagen, QStringLiteral("La Anunciación")},
                  {web.Controls().lblTitulo, web.Controls().lblTitulo->text()}};
    for (const auto& label : labels) {
        QAccessibleInterface* iface = Accessible(label.widget);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        // Guards against an empty label, which would make the name comparison pass with nothing to
        // read.
        QVERIFY(!label.text.isEmpty());
        QCOMPARE(iface->text(QAccessible::Name), label.text);
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    }
    // The prayer's text is read through the text box's own text.
    QAccessibleInterface* text = Accessible(p.c.txtTexto);
    QVERIFY(text->textInterface());
    // Reading from 0 to characterCount takes the whole text through the text interface.
    QCOMPARE(text->textInterface()->text(0, text->textInterface()->characterCount()),
             QStringLiteral("Dios te salve, María"));
}

void tst_Accessibility::OptionsAreRadioButtonsWithTheirSelection() {
    Prayer p;
    {
        // Only the selection is wanted here, not the set-up a choice runs.
        const QSignalBlocker quiet1(p.c.optTembal[1]), quietDay(p.c.Option1[4]);
        p.c.optTembal[1]->setChecked(true);
        p.c.Option1[4]->setChecked(true);
    }
    QVERIFY(Accessible(p.c.optTembal[1])->state().checked);
    QVERIFY(Accessible(p.c.optTembal[1])->state().checkable);
    QVERIFY(!Accessible(p.c.optTembal[0])->state().checked);
    QVERIFY(Accessible(p.c.Option1[4])->state().checked);
    QVERIFY(!Accessible(p.c.Option1[3])->state().checked);
    // While a prayer runs the choices are disabled, and unavailable to a screen reader.
    p.sequence.cmdComenzar_Click();
    QVERIFY(Accessible(p.c.optTembal[0])->state().disabled);
    QVERIFY(Accessible(p.c.Option1[4])->state().disabled);
}

void tst_Accessibility::PressRunsTheButtonsClick_data() {
    QTest::addColumn<bool>("start");  // Start pressed (enabled) or Finish pressed (disabled)
    QTest::newRow("Start, enabled: the prayer starts") << true;
    QTest::newRow("Finish, disabled while idle: nothing") << false;
}

void tst_Accessibility::PressRunsTheButtonsClick() {
    QFETCH(bool, start);
    Prayer p;
    PictureBox* button = start ? p.c.cmdComenzar : p.c.cmdFin;
    QAccessibleInterface* iface = Accessible(button);
    // While idle Start is enabled and Finish is not, so the row's flag also gives the expected
    // disabled state.
    QCOMPARE(iface->state().disabled, !start);
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    QSignalSpy clicks(button, &PictureBox::Click);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Gives a queued click time to arrive before the clicks are counted.
    QTest::qWait(50);
    QCOMPARE(clicks.count(), start ? 1 : 0);
    QCOMPARE(p.state.Running, start);
    // The one step "2023" is expected to play as "2023.wav"; a disabled button plays nothing.
    QCOMPARE(p.platform.sound.played, start ? QStringList{"2023.wav"} : QStringList{});
    // A plain picture has nothing to press.
    QVERIFY(!Accessible(p.c.imgMax)
                 ->actionInterface()
                 ->actionNames()
                 .contains(QAccessibleActionInterface::pressAction()));
}

void tst_Accessibility::PauseIsNamedByItsRole() {
    Prayer p("2023 2024");
    // The name is read anew each time because it changes with the pause state.
    auto name = [&p] { return Accessible(p.c.cmdPausa)->text(QAccessible::Name); };
    p.sequence.cmdComenzar_Click();
    QCOMPARE(name(), QStringLiteral("Pausa"));
    p.sequence.cmdPausa_Click();
    QCOMPARE(name(), QStringLiteral("Continuar"));
    p.sequence.cmdPausa_Click();
    QCOMPARE(name(), QStringLiteral("Pausa"));
    // Pausing before finishing shows that finishing from a paused prayer still sets the name back
    // to "Pausa".
    p.sequence.cmdPausa_Click();
    p.sequence.cmdFin_Click();
    QCOMPARE(name(), QStringLiteral("Pausa"));
}

void tst_Accessibility::PlaceTexts_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // The enum values go through int columns and are turned back into MarkerPlace in PlaceTexts.
    const int large = int(MarkerPlace::LargeBead), small = int(MarkerPlace::SmallBead),
              station = int(MarkerPlace::Station);
    QTest::newRow("first small bead") << small << 1 << "Decena 1, Avemaría 1";
    QTest::newRow("tenth small bead") << small << 10 << "Decena 1, Avemaría 10";
    QTest::newRow("eleventh small bead") << small << 11 << "Decena 2, Avemaría 1";
    // The rows fix small bead n at decade (n-1)/10+1 and place (n-1)%10+1: 24 gives decade 3,
    // place 4; 11 gives decade 2, place 1.
    QTest::newRow("24th small bead") << small << 24 << "Decena 3, Avemaría 4";
    QTest::newRow("last small bead") << small << 50 << "Decena 5, Avemaría 10";
    QTest::newRow("first large bead") << large << 1 << "Decena 1, Padrenuestro";
    QTest::newRow("last large bead") << large << 5 << "Decena 5, Padrenuestro";
    QTest::newRow("first station") << station << 1 << "Estación 1";
    QTest::newRow("last station") << station << 14 << "Estación 14";
}

void tst_Accessibility::PlaceTexts() {
    QFETCH(int, place);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(MarkerPlaceText(MarkerPlace(place), count), text);
}

void tst_Accessibility::EveryMoveIsSpoken_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("spoken");
    QTest::newRow("rosary: large and small beads, other sounds silent")
        << QByteArray("2021 2023 2050 2024 2022 2023") << int(Modes::Rosary)
        << QStringList{"Decena 1, Padrenuestro", "Decena 1, Avemaría 1", "Decena 1, Avemaría 2",
                       "Decena 2, Padrenuestro", "Decena 1, Avemaría 3"};
    // Twelve steps, one before eleven of the same code, are expected to give twelve places: the
    // Padrenuestro, Avemarías 1 to 10, then the first of the second decade.
    QByteArray decade = "2021";
    for (int bead = 0; bead < 11; ++bead)
        decade += " 2023";
    QStringList decadeSpoken{"Decena 1, Padrenuestro"};
    for (int bead = 1; bead <= 10; ++bead)
        decadeSpoken.append(QStringLiteral("Decena 1, Avemaría %1").arg(bead));
    decadeSpoken.append(QStringLiteral("Decena 2, Avemaría 1"));
    QTest::newRow("rosary: into the second decade") << decade << int(Modes::Rosary) << decadeSpoken;
    // Four steps give two places; only the two appearances of the first code are expected to be
    // spoken, as stations 1 and 2.
    QTest::newRow("way of the cross: stations; bead codes silent")
        << QByteArray("2101 2023 2101 2109") << int(Modes::WayOfTheCross)
        << QStringList{"Estación 1", "Estación 2"};
    QTest::newRow("station codes are silent in the rosary")
        << QByteArray("2101 2023") << int(Modes::Rosary) << QStringList{"Decena 1, Avemaría 1"};
}

void tst_Accessibility::EveryMoveIsSpoken() {
    QFETCH(QByteArray, script);
    QFETCH(int, mode);
    QFETCH(QStringList, spoken);
    Prayer p(script, static_cast<qint16>(mode));
    QVERIFY(PlaceNotification(p.c.imgRos));
    QStringList places;
    p.sequence.cmdComenzar_Click();
    // The place is read once after each step; the tick comes only between steps, so the prayer is
    // never carried past its last step.
    for (int step = 1; step <= p.state.StepCount; ++step) {
        // Lets an update the sequencer left to the event loop reach the notification before it is
        // read.
        QCoreApplication::processEvents();
        // Empty places and a repeat of the last recorded place are skipped, so a silent step that
        // leaves the place unchanged adds nothing; two equal places in a row would count once.
        if (!p.Place().isEmpty() && (places.isEmpty() || places.constLast() != p.Place()))
            places.append(p.Place());
        // While its marker is shown, the bead picture tells the marker's place.
        if (p.c.imgBrillo->isVisibleTo(&p.window)) {
            QCOMPARE(p.RosTip(), p.Place());
            QCOMPARE(p.RosDescription(), p.Place());
        }
        if (step < p.state.StepCount)
            p.EndSoundAndTick();
    }
    QCOMPARE(places, spoken);
    // No message box may come up while the script plays.
    QVERIFY(p.platform.messages.shown.isEmpty());
}

void tst_Accessibility::BeadPictureLosesThePlaceWhenTheMarkerHides_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("placeKept");
    QTest::newRow("a hiding step") << QByteArray("2023 2026") << "tick" << false;
    QTest::newRow("the last sound ends: finish") << QByteArray("2023") << "tick" << false;
    QTest::newRow("finish") << QByteArray("2023 2024") << "finish" << false;
    QTest::newRow("finish while paused") << QByteArray("2023 2024") << "pause finish" << false;
    // The count set to 50 makes the second small bead the 51st, which the row expects to fail and
    // hide the marker.
    QTest::newRow("a 51st bead fails") << QByteArray("2023 2023") << "overflow tick" << false;
    QTest::newRow("pause keeps the place") << QByteArray("2023 2024") << "pause" << true;
    QTest::newRow("continue keeps the place")
        << QByteArray("2023 2024") << "pause continue" << true;
}

void tst_Accessibility::BeadPictureLosesThePlaceWhenTheMarkerHides() {
    QFETCH(QByteArray, script);
    QFETCH(QString, then);
    QFETCH(bool, placeKept);
    Prayer p(script);
    // The description before any prayer is kept so the end can check that hiding the marker
    // restores exactly it.
    const QString idle = p.RosDescription();
    QVERIFY(!idle.isEmpty());
    QCOMPARE(p.RosTip(), QString());  // the layout gives the picture no tooltip
    p.sequence.cmdComenzar_Click();
    QCOMPARE(p.RosTip(), QStringLiteral("Decena 1, Avemaría 1"));
    // The actions run in order, and one can trigger several of the checks below; "continue" is a
    // second press of the pause button.
    for (const QString& action : then.split(QLatin1Char(' '))) {
        if (action == "tick")
            p.EndSoundAndTick();
        if (action == "pause" || action == "continue")
            p.sequence.cmdPausa_Click();
        if (action == "finish")
            p.sequence.cmdFin_Click();
        if (action == "overflow")
            p.state.SmallBeadCount = 50;
    }
    QCoreApplication::processEvents();  // what the marker's hiding leaves to the event loop
    if (placeKept) {
        QVERIFY(p.c.imgBrillo->isVisibleTo(&p.window));
        QCOMPARE(p.RosTip(), QStringLiteral("Decena 1, Avemaría 1"));
        QCOMPARE(p.RosDescription(), QStringLiteral("Decena 1, Avemaría 1"));
    } else {
        QVERIFY(!p.c.imgBrillo->isVisibleTo(&p.window));
        // QTRY_COMPARE polls, because the tooltip may be cleared only after further events.
        QTRY_COMPARE(p.RosTip(), QString());
        QCOMPARE(p.RosDescription(), idle);
    }
}

QTEST_MAIN(tst_Accessibility)
#include "tst_Accessibility.moc"
