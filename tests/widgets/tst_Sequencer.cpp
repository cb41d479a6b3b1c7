// The sequencer and the sound step driven through the real main window, offscreen, with
// the platform doubles: a sound device whose sounds end when the test says so, recorded
// message boxes, and an event pump where the test can click "while" a step runs.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "controls/Twips.h"
#include "prayers/Tables.h"
#include "sequence/ControlButtons.h"
#include "sequence/LoadStepScript.h"
#include "sequence/Sequencer.h"
#include "sequence/StepMedia.h"
#include "tests/doubles/Doubles.h"
#include "tests/widgets/IdlePrayer.h"
#include "ui/frmTembal.h"

namespace {

QString FileOf(const PictureBox* box) {
    return QFileInfo(box->PictureFile()).fileName();
}

// The main window with a script set directly, idle as after its load. Its data folder has
// a caption file and a text for every text step; the pictures come from the double.
struct Prayer : IdlePrayer {
    explicit Prayer(const QList<QByteArray>& steps, qint16 mode = Modes::Rosary)
        : IdlePrayer(steps, mode) {
        WriteFile(QStringLiteral("TexImage.dat"), QByteArray(64 * 999, ' '));
        for (const QByteArray& code : steps)
            if (code.startsWith('1'))
                WriteFile(code + ".t", "Texto de la oraci\xf3n");
    }

    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(state.FilesPath + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QPoint MarkerAt() const { return {Twips::Left(c.imgBrillo), Twips::Top(c.imgBrillo)}; }

    QString Buttons() const {
        QString set;
        for (QWidget* b : {static_cast<QWidget*>(c.cmdComenzar), static_cast<QWidget*>(c.cmdPausa),
                           static_cast<QWidget*>(c.cmdFin), static_cast<QWidget*>(c.cmdInfo)})
            set += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return set;
    }
    bool ChoicesEnabled() const {
        return c.FraDias->isEnabled() && c.optTembal[0]->isEnabled() && c.optTembal[1]->isEnabled();
    }
};

// What a failed sound step tells the person, word for word.
const QString SoundMessage = QStringLiteral(
    "Se ha producido un error al leer un archivo de sonido para el seguimiento del Santo "
    "Dorozav. Este error no impedirá que el programa siga funcionando, pero un archivo de "
    "sonido falta o está corrupto.");

QList<QByteArray> Codes(const char* spaced) {
    QList<QByteArray> codes;
    for (const QByteArray& code : QByteArray(spaced).split(' '))
        codes.append(code);
    return codes;
}

// A prayer set up as the window's load leaves it (the opening picture, the introductory
// text), with a caption for every picture, a colour table, and texts that change colours:
// 1001 keeps the colour code in force (a marker 0) and 1002 chooses colour 3.
struct ColouredPrayer : Prayer {
    explicit ColouredPrayer(const QList<QByteArray>& steps, qint16 mode) : Prayer(steps, mode) {
        QByteArray captions;
        for (int record = 1; record <= 99; ++record)
            captions += QByteArray("Pie " + QByteArray::number(record)).leftJustified(64, ' ');
        WriteFile(QStringLiteral("TexImage.dat"), captions);
        WriteFile(QStringLiteral("1001.t"), QByteArray("Inicio \x9d") + "0Primera\rl\xednea");
        WriteFile(QStringLiteral("1002.t"), QByteArray("Segunda \x9d") + "3tercera");
        WriteFile(QStringLiteral("1003.t"), QByteArray("Cuarta\x9d") + "0fin");
        state.TextColors = {"0000FF", "00FF00", "FF0000", "00FFFF", "FFFF00"};
        state.TextColor = "FFFF00";
        window.Media().ShowOpeningPicture();
        window.Media().ShowIntroText();
    }
};

// Everything the window shows of where the prayer stands, and the state behind it.
QStringList Shown(ColouredPrayer& p) {
    QCoreApplication::processEvents();  // what the marker's hiding leaves to the event loop
    const bool marker = p.c.imgBrillo->isVisibleTo(&p.window);
    return {QStringLiteral("step %1").arg(p.state.StepIndex),
            QStringLiteral("picture %1 at %2,%3")
                .arg(FileOf(p.c.imgImagen))
                .arg(Twips::Left(p.c.imgImagen))
                .arg(Twips::Top(p.c.imgImagen)),
            QStringLiteral("caption ") + p.c.lblImagen->text(),
            QStringLiteral("text ") + p.c.txtTexto->toHtml(),
            QStringLiteral("colour code ") + QString::fromLatin1(p.state.TextColor),
            QStringLiteral("insertion colour ") + p.c.txtTexto->SelColor().name(),
            QStringLiteral("counters %1 %2 %3")
                .arg(p.state.LargeBeadCount)
                .arg(p.state.SmallBeadCount)
                .arg(p.state.StationCount),
            marker ? QStringLiteral("marker at %1,%2").arg(p.MarkerAt().x()).arg(p.MarkerAt().y())
                   : QStringLiteral("no marker"),
            QStringLiteral("place ") + p.c.imgRos->toolTip(),
            QStringLiteral("description ") + p.c.imgRos->accessibleDescription()};
}

// Runs the actions: start, tick (the sound ends and the timer ticks), pause, continue,
// back and on (a sound step back or on), and "pause at text", which pauses at the next
// text step that the prayer shows.
void Act(Prayer& p, const QString& actions) {
    for (const QString& action : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (action == QLatin1String("start"))
            p.sequence.cmdComenzar_Click();
        if (action == QLatin1String("tick"))
            p.EndSoundAndTick();
        if (action == QLatin1String("pause") || action == QLatin1String("continue"))
            p.sequence.cmdPausa_Click();
        if (action == QLatin1String("back"))
            p.sequence.StepToSound(-1);
        if (action == QLatin1String("on"))
            p.sequence.StepToSound(1);
        if (action == QLatin1String("pause@text"))
            p.platform.events.hook = [&p](int) {
                if (p.state.StepKind == StepKinds::Text && !p.state.Paused)
                    p.sequence.cmdPausa_Click();
            };
    }
    p.platform.events.hook = nullptr;
}

}  // namespace

class tst_Sequencer : public QObject {
    Q_OBJECT
  private slots:
    void StateTable_data();
    void StateTable();
    void PauseDuringASoundReplaysItWithoutMovingTheMarker();
    void PauseInAChainLeavesTheNextMarkerMoveToCome();
    void ASecondPrayerStartsAtTheFirstBead();
    void LastSoundEndsInFinishAtStepOne();
    void ScriptWithoutSoundEndsIdleInsideStart();
    void MarkerMoves_data();
    void MarkerMoves();
    void FiftyFirstBeadFailsAndPlaysNothing();
    void MissingSoundMovesTheMarkerAndStops();
    void ACutSoundIsToldAndThePrayerWaits();
    void ANewSoundClosesThePreviousDevice();
    void StartWhileRunningDoesNothing();
    void ClicksDuringAChainStopIt_data();
    void ClicksDuringAChainStopIt();
    void ClicksWhileEventsRunKeepTheButtonTable_data();
    void ClicksWhileEventsRunKeepTheButtonTable();
    void LongChainUsesConstantStack();
    void ExitWhileASoundPlaysStopsItAndEndsOnce();
    void MissingScriptIsReportedAndStartStaysIdle();
    void ButtonPicturesThroughPressReleaseAndClick_data();
    void ButtonPicturesThroughPressReleaseAndClick();
    void StepsShowWhatThePrayerShowedThere_data();
    void StepsShowWhatThePrayerShowedThere();
    void ContinueAfterAStepPlaysThatSoundOnce_data();
    void ContinueAfterAStepPlaysThatSoundOnce();
    void StepsOnlyWhilePaused_data();
    void StepsOnlyWhilePaused();
    void FinishWhileAStepRewritesTheIntroductionLeavesTheMarkerParked();
};

// Each row plays a script through a list of actions and checks the state it ends in.
// Actions: start, tick (the sound ends and the timer ticks), pause, continue, finish.
void tst_Sequencer::StateTable_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("actions");
    QTest::addColumn<QString>("state");  // idle, waiting, paused
    QTest::addColumn<int>("stepIndex");
    QTest::addColumn<QStringList>("played");

    const QByteArray script = "0001 1001 2023 1002 2024";
    QTest::newRow("idle, start: first chain runs up to the sound")
        << script << QByteArray("start") << "waiting" << 3 << QStringList{"2023.wav"};
    QTest::newRow("waiting, tick: the next chain runs to the next sound")
        << script << QByteArray("start tick") << "waiting" << 5
        << QStringList{"2023.wav", "2024.wav"};
    QTest::newRow("waiting, tick at the end: finish")
        << script << QByteArray("start tick tick") << "idle" << 1
        << QStringList{"2023.wav", "2024.wav"};
    QTest::newRow("waiting, pause")
        << script << QByteArray("start pause") << "paused" << 3 << QStringList{"2023.wav"};
    QTest::newRow("paused, continue: the same sound again")
        << script << QByteArray("start pause continue") << "waiting" << 3
        << QStringList{"2023.wav", "2023.wav"};
    QTest::newRow("waiting, finish")
        << script << QByteArray("start finish") << "idle" << 1 << QStringList{"2023.wav"};
    QTest::newRow("a sound first: start plays it") << QByteArray("2023 0001") << QByteArray("start")
                                                   << "waiting" << 1 << QStringList{"2023.wav"};
    QTest::newRow("unknown kinds are skipped")
        << QByteArray("9999 A001 2023") << QByteArray("start") << "waiting" << 3
        << QStringList{"2023.wav"};
    QTest::newRow("paused, finish")
        << script << QByteArray("start pause finish") << "idle" << 1 << QStringList{"2023.wav"};
    QTest::newRow("paused, continue, tick, tick: to the end")
        << script << QByteArray("start pause continue tick tick") << "idle" << 1
        << QStringList{"2023.wav", "2023.wav", "2024.wav"};
}

void tst_Sequencer::StateTable() {
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, actions);
    QFETCH(QString, state);
    QFETCH(int, stepIndex);
    QFETCH(QStringList, played);

    Prayer p(Codes(script));
    for (const QByteArray& action : actions.split(' ')) {
        if (action == "start")
            p.sequence.cmdComenzar_Click();
        if (action == "tick")
            p.EndSoundAndTick();
        if (action == "pause" || action == "continue")
            p.sequence.cmdPausa_Click();
        if (action == "finish")
            p.sequence.cmdFin_Click();
    }

    QCOMPARE(p.state.StepIndex, stepIndex);
    QCOMPARE(p.platform.sound.played, played);
    QVERIFY(p.platform.messages.shown.isEmpty());
    // The screen saver is held off exactly while the prayer plays, and told why.
    QCOMPARE(p.platform.screenSaver.held, state == QLatin1String("waiting"));
    QCOMPARE(p.platform.screenSaver.calls.first(), QStringLiteral("hold Oración en curso"));
    if (state == QLatin1String("idle")) {
        QVERIFY(!p.state.Running);
        QVERIFY(!p.c.Timer1->isActive());
        QCOMPARE(p.Buttons(), QStringLiteral("1001"));
        QVERIFY(p.ChoicesEnabled());
        QCOMPARE(p.state.SoundDevice, 0u);
        QCOMPARE(p.platform.sound.OpenCount(), 0);
        QCOMPARE(FileOf(p.c.cmdPausa), QStringLiteral("9922.i"));
        QVERIFY(!p.c.imgBrillo->isVisible());
        QCOMPARE(p.MarkerAt(), QPoint(4260, -30));
    } else if (state == QLatin1String("waiting")) {
        QVERIFY(p.state.Running);
        QVERIFY(!p.state.Paused);
        QVERIFY(p.c.Timer1->isActive());
        QCOMPARE(p.Buttons(), QStringLiteral("0110"));
        QVERIFY(!p.ChoicesEnabled());
        QCOMPARE(p.platform.sound.Mode(p.state.SoundDevice), platform::SoundDevices::ModePlaying);
        QCOMPARE(FileOf(p.c.cmdPausa), QStringLiteral("9920.i"));
    } else {
        QVERIFY(p.state.Running);
        QVERIFY(p.state.Paused);
        QCOMPARE(p.Buttons(), QStringLiteral("0101"));
        QVERIFY(!p.ChoicesEnabled());
        QCOMPARE(p.state.SoundDevice, 0u);
        QCOMPARE(p.platform.sound.OpenCount(), 0);
        QCOMPARE(FileOf(p.c.cmdPausa), QStringLiteral("9921.i"));
        // The timer may go on ticking while paused; its ticks find no sound and do nothing.
        p.sequence.Timer1_Timer();
        QCOMPARE(p.state.StepIndex, stepIndex);
    }
}

void tst_Sequencer::PauseDuringASoundReplaysItWithoutMovingTheMarker() {
    Prayer p(Codes("2023 2023"));
    p.sequence.cmdComenzar_Click();
    const QPoint firstBead(2835 + 6450, 15 + 6660);
    QCOMPARE(p.MarkerAt(), firstBead);
    p.sequence.cmdPausa_Click();
    QCOMPARE(p.state.Resuming, 0);
    p.sequence.cmdPausa_Click();
    QCOMPARE(p.state.Resuming, 0);  // the replayed sound step took it back
    QCOMPARE(p.MarkerAt(), firstBead);
    QCOMPARE(p.state.SmallBeadCount, 1);
    QVERIFY(p.c.imgBrillo->isVisible());
    QCOMPARE(p.platform.sound.played, (QStringList{"2023.wav", "2023.wav"}));
    p.EndSoundAndTick();
    QCOMPARE(p.MarkerAt(), QPoint(3015 + 6450, 15 + 6660));  // then on to the second bead
}

void tst_Sequencer::PauseInAChainLeavesTheNextMarkerMoveToCome() {
    // Pause arrives while the picture before the first bead is shown: on Continue the
    // picture is shown again and the bead's sound still moves the marker.
    Prayer p(Codes("0001 2023"));
    p.platform.events.hook = [&](int call) {
        if (call == 1)
            p.sequence.cmdPausa_Click();
    };
    p.sequence.cmdComenzar_Click();
    QVERIFY(p.state.Paused);
    QVERIFY(p.platform.sound.opened.isEmpty());
    QVERIFY(!p.c.imgBrillo->isVisible());
    p.platform.events.hook = nullptr;
    p.sequence.cmdPausa_Click();
    QCOMPARE(p.platform.sound.played, QStringList{"2023.wav"});
    QCOMPARE(p.state.SmallBeadCount, 1);
    QCOMPARE(p.MarkerAt(), QPoint(2835 + 6450, 15 + 6660));
    QVERIFY(p.c.imgBrillo->isVisible());
}

void tst_Sequencer::ASecondPrayerStartsAtTheFirstBead() {
    Prayer p(Codes("2021 2023 2023"));
    p.sequence.cmdComenzar_Click();
    p.EndSoundAndTick();
    p.EndSoundAndTick();
    p.EndSoundAndTick();
    QVERIFY(!p.state.Running);
    QCOMPARE(p.state.SmallBeadCount, 2);
    p.sequence.cmdComenzar_Click();
    QCOMPARE(p.state.LargeBeadCount, 1);
    QCOMPARE(p.state.SmallBeadCount, 0);
    QCOMPARE(p.MarkerAt(), QPoint(2670 + 6450, 345 + 6660));
    p.EndSoundAndTick();
    QCOMPARE(p.MarkerAt(), QPoint(2835 + 6450, 15 + 6660));
}

void tst_Sequencer::LastSoundEndsInFinishAtStepOne() {
    Prayer p(Codes("0001 2026"));
    p.sequence.cmdComenzar_Click();
    QCOMPARE(p.state.StepIndex, 2);
    p.sequence.Timer1_Timer();  // still playing: nothing changes
    QCOMPARE(p.state.StepIndex, 2);
    QVERIFY(p.state.Running);
    p.EndSoundAndTick();
    QVERIFY(!p.state.Running);
    QCOMPARE(p.state.StepIndex, 1);
    QCOMPARE(p.Buttons(), QStringLiteral("1001"));
}

void tst_Sequencer::ScriptWithoutSoundEndsIdleInsideStart() {
    Prayer p(Codes("0001 1001 0002"));
    p.sequence.cmdComenzar_Click();
    QVERIFY(!p.state.Running);
    QCOMPARE(p.state.StepIndex, 1);
    QCOMPARE(p.Buttons(), QStringLiteral("1001"));  // the idle set, not the running one
    QVERIFY(p.ChoicesEnabled());
    QVERIFY(p.platform.sound.opened.isEmpty());
    QVERIFY(!p.platform.screenSaver.held);
}

void tst_Sequencer::MarkerMoves_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QPoint>("at");  // left, top in twips
    QTest::newRow("large bead 2021")
        << 1 << QByteArray("2021") << true << QPoint(2670 + 6450, 345 + 6660);
    QTest::newRow("large bead 2022")
        << 1 << QByteArray("2022") << true << QPoint(2670 + 6450, 345 + 6660);
    QTest::newRow("small bead 2023")
        << 1 << QByteArray("2023") << true << QPoint(2835 + 6450, 15 + 6660);
    QTest::newRow("small bead 2024")
        << 1 << QByteArray("2024") << true << QPoint(2835 + 6450, 15 + 6660);
    QTest::newRow("station 2101") << 0 << QByteArray("2101") << true
                                  << QPoint(195 + 6675, 180 + 6600);
    QTest::newRow("rosary code in the stations")
        << 0 << QByteArray("2023") << false << QPoint(4260, -30);
    QTest::newRow("station code in the rosary")
        << 1 << QByteArray("2101") << false << QPoint(4260, -30);
    QTest::newRow("plain prayer") << 1 << QByteArray("2000") << false << QPoint(4260, -30);
}

void tst_Sequencer::MarkerMoves() {
    QFETCH(int, mode);
    QFETCH(QByteArray, code);
    QFETCH(bool, visible);
    QFETCH(QPoint, at);
    Prayer p({code}, static_cast<qint16>(mode));
    p.sequence.cmdFin_Click();  // parks the marker, as after any prayer
    p.sequence.cmdComenzar_Click();
    QCOMPARE(p.platform.sound.played, QStringList{QString::fromLatin1(code) + ".wav"});
    QCOMPARE(p.c.imgBrillo->isVisible(), visible);
    QCOMPARE(p.MarkerAt(), at);
}

void tst_Sequencer::FiftyFirstBeadFailsAndPlaysNothing() {
    QList<QByteArray> steps(51, "2023");
    steps.append("2026");
    Prayer p(steps);
    p.sequence.cmdComenzar_Click();
    for (int bead = 2; bead <= 50; ++bead)
        p.EndSoundAndTick();
    QCOMPARE(p.MarkerAt(), QPoint(2505 + 6450, 15 + 6660));
    QCOMPARE(p.platform.sound.played.size(), 50);
    QVERIFY(p.platform.messages.shown.isEmpty());

    p.EndSoundAndTick();  // the 51st
    QCOMPARE(p.platform.messages.shown, QStringList{SoundMessage});
    QCOMPARE(p.state.SmallBeadCount, 51);
    QCOMPARE(p.platform.sound.played.size(), 50);
    QVERIFY(!p.c.Timer1->isActive());
    QVERIFY(p.state.Running);
    QCOMPARE(p.state.StepIndex, 51);
    // The prayer waits for the person: Finish brings it back to idle.
    p.sequence.cmdFin_Click();
    QVERIFY(!p.state.Running);
    QCOMPARE(p.platform.sound.OpenCount(), 0);
}

void tst_Sequencer::MissingSoundMovesTheMarkerAndStops() {
    Prayer p(Codes("2023 2024"));
    p.platform.sound.missing = {"2023.wav"};
    p.sequence.cmdComenzar_Click();
    QCOMPARE(p.platform.messages.shown, QStringList{SoundMessage});
    QCOMPARE(p.MarkerAt(), QPoint(2835 + 6450, 15 + 6660));
    QVERIFY(p.c.imgBrillo->isVisible());
    QCOMPARE(p.state.SoundDevice, 0u);
    QVERIFY(!p.c.Timer1->isActive());
    // Pause and Continue try the same step again without moving the marker twice.
    p.platform.sound.missing.clear();
    p.sequence.cmdPausa_Click();
    p.sequence.cmdPausa_Click();
    QCOMPARE(p.platform.sound.played, QStringList{"2023.wav"});
    QCOMPARE(p.state.SmallBeadCount, 1);
}

void tst_Sequencer::ACutSoundIsToldAndThePrayerWaits() {
    // The second bead's sound is cut off (its data or the sound server lost): the person
    // is told, once, and no later step runs by itself, however long the timer would tick.
    Prayer p(Codes("2023 2023 1001 2023"));
    p.sequence.cmdComenzar_Click();
    p.EndSoundAndTick();
    const quint32 cut = p.state.SoundDevice;
    p.platform.sound.Fail(cut);
    p.sequence.Timer1_Timer();
    QCOMPARE(p.platform.messages.shown, QStringList{SoundMessage});
    QVERIFY(!p.c.Timer1->isActive());
    QVERIFY(!p.platform.sound.IsOpen(cut));
    QCOMPARE(p.state.SoundDevice, 0u);
    p.sequence.Timer1_Timer();
    QCOMPARE(p.state.StepIndex, 2);
    QCOMPARE(p.state.SmallBeadCount, 2);
    QCOMPARE(p.Buttons(), QStringLiteral("0110"));  // still praying: Pause and Finish
    QCOMPARE(p.platform.messages.shown.size(), 1);
    // Pause and Continue play the cut sound again, the marker where it was; then the
    // prayer goes on.
    p.sequence.cmdPausa_Click();
    p.sequence.cmdPausa_Click();
    QCOMPARE(p.platform.sound.played, (QStringList{"2023.wav", "2023.wav", "2023.wav"}));
    QCOMPARE(p.state.SmallBeadCount, 2);
    QCOMPARE(p.MarkerAt(), QPoint(3015 + 6450, 15 + 6660));
    p.EndSoundAndTick();
    QCOMPARE(p.state.SmallBeadCount, 3);
    QCOMPARE(p.platform.messages.shown.size(), 1);
}

void tst_Sequencer::ANewSoundClosesThePreviousDevice() {
    Prayer p(Codes("2000 2001"));
    p.sequence.cmdComenzar_Click();
    const quint32 first = p.state.SoundDevice;
    QVERIFY(first != 0);
    p.EndSoundAndTick();
    QVERIFY(p.state.SoundDevice != 0);
    QVERIFY(p.state.SoundDevice != first);
    QVERIFY(!p.platform.sound.IsOpen(first));
    QCOMPARE(p.platform.sound.OpenCount(), 1);
}

void tst_Sequencer::StartWhileRunningDoesNothing() {
    Prayer p(Codes("2023 2023"));
    p.sequence.cmdComenzar_Click();
    const quint32 device = p.state.SoundDevice;
    p.sequence.cmdComenzar_Click();
    QCOMPARE(p.state.SoundDevice, device);
    QCOMPARE(p.state.SmallBeadCount, 1);
    QCOMPARE(p.platform.sound.played.size(), 1);
    QCOMPARE(p.state.StepIndex, 1);
}

// A click that arrives while a chain of pictures and texts is shown ends the chain: no
// sound is started after the window shows the idle or paused state, and nothing at all
// runs after Exit.
void tst_Sequencer::ClicksDuringAChainStopIt_data() {
    QTest::addColumn<QString>("click");
    QTest::newRow("finish") << "finish";
    QTest::newRow("pause") << "pause";
    QTest::newRow("exit") << "exit";
}

void tst_Sequencer::ClicksDuringAChainStopIt() {
    QFETCH(QString, click);
    Prayer p(Codes("0001 1001 0002 2023"));
    p.platform.events.hook = [&](int call) {
        if (call != 2)
            return;
        if (click == QLatin1String("finish"))
            QTest::mouseClick(p.c.cmdFin, Qt::LeftButton);
        if (click == QLatin1String("pause"))
            QTest::mouseClick(p.c.cmdPausa, Qt::LeftButton);
        if (click == QLatin1String("exit"))
            QTest::mouseClick(p.c.cmdSalir, Qt::LeftButton);
    };
    QTest::mouseClick(p.c.cmdComenzar, Qt::LeftButton);

    QVERIFY(p.platform.sound.opened.isEmpty());
    QVERIFY(!p.c.Timer1->isActive());
    QVERIFY(!p.platform.screenSaver.held);
    QCOMPARE(p.state.SmallBeadCount, 0);
    if (click == QLatin1String("finish")) {
        QVERIFY(!p.state.Running);
        QCOMPARE(p.Buttons(), QStringLiteral("1001"));
        QCOMPARE(p.state.StepIndex, 1);
    } else if (click == QLatin1String("pause")) {
        QVERIFY(p.state.Paused);
        QCOMPARE(p.Buttons(), QStringLiteral("0101"));
        QCOMPARE(p.state.StepIndex, 2);  // the text step that was being shown
    } else {
        QCOMPARE(p.platform.process.ends, 1);
        QVERIFY(!p.window.isVisible());
        QCOMPARE(p.state.StepIndex, 2);
    }
}

// Wherever the prayer lets events run, whatever the person clicks there leaves the window in
// one of the button table's states with the flags, the timer and the sound agreeing with it,
// never starts a second prayer, and skips no step: prayed on to its end, every sound of the
// script is heard in order.
void tst_Sequencer::ClicksWhileEventsRunKeepTheButtonTable_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("clicks");
    // picture: after a picture step of the first chain; text: while a text is written;
    // finish: Finish's own wait; idle display: Finish restoring the opening picture.
    for (const char* moment : {"picture", "text", "finish", "idle display"})
        for (const char* clicks :
             {"start", "pause", "pause continue", "finish", "exit", "day", "prayer"})
            QTest::newRow(qPrintable(QStringLiteral("%1 during %2").arg(clicks, moment)))
                << QString::fromLatin1(moment) << QString::fromLatin1(clicks);
}

void tst_Sequencer::ClicksWhileEventsRunKeepTheButtonTable() {
    QFETCH(QString, moment);
    QFETCH(QString, clicks);
    const QList<QByteArray> script = Codes("0001 1001 2023 0002 2024");
    Prayer p(script);
    for (const char* name : {"ros1.gui", "ros2.gui", "ros3.gui", "ros4.gui", "via1.gui"})
        p.WriteFile(QString::fromLatin1(name), script.join());
    const bool duringFinish =
        moment == QLatin1String("finish") || moment == QLatin1String("idle display");
    if (duringFinish)
        p.sequence.cmdComenzar_Click();  // praying, waiting for the first sound
    const int playedBefore = p.platform.sound.played.size();

    bool clicked = false;
    p.platform.events.hook = [&](int) {
        const bool now =
            (moment == QLatin1String("picture") && p.state.StepKind == StepKinds::Picture) ||
            (moment == QLatin1String("text") && p.state.StepKind == StepKinds::Text) ||
            (moment == QLatin1String("finish") && p.state.Running) ||
            (moment == QLatin1String("idle display") && !p.state.Running);
        if (clicked || !now)
            return;
        clicked = true;
        for (const QString& click : clicks.split(QLatin1Char(' '))) {
            if (click == QLatin1String("start"))
                QTest::mouseClick(p.c.cmdComenzar, Qt::LeftButton);
            if (click == QLatin1String("pause") || click == QLatin1String("continue"))
                QTest::mouseClick(p.c.cmdPausa, Qt::LeftButton);
            if (click == QLatin1String("finish"))
                QTest::mouseClick(p.c.cmdFin, Qt::LeftButton);
            if (click == QLatin1String("exit"))
                QTest::mouseClick(p.c.cmdSalir, Qt::LeftButton);
            if (click == QLatin1String("day"))
                QTest::mouseClick(static_cast<QWidget*>(p.c.Option1[1]), Qt::LeftButton);
            if (click == QLatin1String("prayer"))
                QTest::mouseClick(static_cast<QWidget*>(p.c.optTembal[0]), Qt::LeftButton);
        }
    };
    if (duringFinish)
        QTest::mouseClick(p.c.cmdFin, Qt::LeftButton);
    else
        QTest::mouseClick(p.c.cmdComenzar, Qt::LeftButton);
    p.platform.events.hook = nullptr;
    QVERIFY(clicked);
    QVERIFY2(p.platform.messages.shown.isEmpty(), qPrintable(p.platform.messages.shown.join('\n')));

    if (p.platform.process.ends > 0) {  // Exit: nothing ran after it
        QCOMPARE(p.state.SoundDevice, 0u);
        QVERIFY(!p.c.Timer1->isActive());
        QCOMPARE(p.platform.sound.played.size(), playedBefore);
        return;
    }
    // One of the table's states, and everything agreeing with it.
    const QString buttons = p.Buttons();
    QVERIFY2(buttons == QLatin1String("1001") || buttons == QLatin1String("0110") ||
                 buttons == QLatin1String("0101"),
             qPrintable(buttons));
    const bool idle = buttons == QLatin1String("1001");
    const bool paused = buttons == QLatin1String("0101");
    QCOMPARE(p.state.Running, !idle);
    QCOMPARE(p.state.Paused && !idle, paused);
    QCOMPARE(p.ChoicesEnabled(), idle);
    QCOMPARE(p.c.Timer1->isActive(), !idle && !paused);
    QCOMPARE(p.state.SoundDevice != 0, !idle && !paused);
    QVERIFY(p.platform.sound.OpenCount() <= 1);
    QCOMPARE(p.platform.screenSaver.held, !idle && !paused);
    // A prayer that runs shows its own texts, never the idle display's.
    const QString shown = p.c.txtTexto->Text();
    QCOMPARE(shown.contains(QStringLiteral("El Santo Dorozav:")) ||
                 shown.contains(QStringLiteral("El Santo Zidedivev:")),
             idle);
    if (idle) {
        // Nothing was started behind the idle window.
        QCOMPARE(p.platform.sound.played.size(), playedBefore);
        QCOMPARE(p.state.StepIndex, p.state.FirstStep);
        return;
    }
    // Prayed on to its end, no sound of the script is left out or heard out of order.
    if (paused)
        p.sequence.cmdPausa_Click();
    for (int tick = 0; p.state.Running && tick < 10; ++tick)
        p.EndSoundAndTick();
    QVERIFY(!p.state.Running);
    QStringList heard = p.platform.sound.played;
    heard.erase(std::unique(heard.begin(), heard.end()), heard.end());  // a replay after Continue
    QCOMPARE(heard, (QStringList{"2023.wav", "2024.wav"}));
}

void tst_Sequencer::LongChainUsesConstantStack() {
    // Thirty thousand pictures in a row, then a sound: the chain is a loop, so the
    // depth of the stack at each picture is the same.
    QList<QByteArray> steps(30000, "0001");
    steps.append("2023");
    Prayer p(steps);
    quintptr lowest = ~quintptr(0), highest = 0;
    p.platform.events.hook = [&](int) {
        int here = 0;
        const auto address = reinterpret_cast<quintptr>(&here);
        lowest = std::min(lowest, address);
        highest = std::max(highest, address);
    };
    p.sequence.cmdComenzar_Click();
    QCOMPARE(p.platform.events.calls, 30000);
    QCOMPARE(p.platform.sound.played, QStringList{"2023.wav"});
    QCOMPARE(highest - lowest, quintptr(0));
}

void tst_Sequencer::ExitWhileASoundPlaysStopsItAndEndsOnce() {
    Prayer p(Codes("2023 2024"));
    p.sequence.cmdComenzar_Click();
    const quint32 device = p.state.SoundDevice;
    QTest::mouseClick(p.c.cmdSalir, Qt::LeftButton);
    QVERIFY(!p.platform.sound.IsOpen(device));
    QCOMPARE(p.state.SoundDevice, 0u);
    QCOMPARE(p.platform.process.ends, 1);  // the close request came back and did no harm
    QVERIFY(!p.window.isVisible());
    QVERIFY(!p.c.Timer1->isActive());
    QVERIFY(!p.platform.screenSaver.held);
    // A close request arriving again, as the platform may send, still ends nothing twice.
    p.sequence.CloseProgram();
    QCOMPARE(p.platform.process.ends, 1);
}

void tst_Sequencer::MissingScriptIsReportedAndStartStaysIdle() {
    Prayer p({});
    p.state.FilesPath = QDir::temp().filePath(QStringLiteral("orvalen-no-such-folder/"));
    LoadStepScript(p.state, p.state.FilesPath, StepScriptName(p.state, p.state),
                   p.platform.messages);
    p.state.StepIndex = p.state.FirstStep;
    QCOMPARE(p.platform.messages.shown, QStringList{MissingScriptMessage("ros4.gui")});
    QCOMPARE(p.state.FirstStep, 0);
    QCOMPARE(p.state.StepCount, 0);
    p.sequence.cmdComenzar_Click();
    QCOMPARE(p.platform.messages.shown.size(), 2);
    QVERIFY(!p.state.Running);
    QVERIFY(p.platform.screenSaver.calls.isEmpty());
    QCOMPARE(p.Buttons(), QStringLiteral("1001"));
    QVERIFY(p.ChoicesEnabled());
}

// Pictures of the buttons while a mouse button is held, after its release and after the
// click: only the left button gives the pressed look.
void tst_Sequencer::ButtonPicturesThroughPressReleaseAndClick_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mouse");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("released");
    QTest::addColumn<QString>("afterClick");
    const auto left = int(Qt::LeftButton), right = int(Qt::RightButton),
               middle = int(Qt::MiddleButton);
    QTest::newRow("start, left") << "start" << left << "9931.i"
                                 << "9930.i"
                                 << "9932.i";
    QTest::newRow("start, right") << "start" << right << "9930.i"
                                  << "9930.i"
                                  << "9930.i";
    QTest::newRow("start, middle") << "start" << middle << "9930.i"
                                   << "9930.i"
                                   << "9930.i";
    QTest::newRow("pause, left") << "pause" << left << "9921.i"
                                 << "9920.i"
                                 << "9921.i";
    QTest::newRow("continue, left") << "continue" << left << "9921.i"
                                    << "9920.i"
                                    << "9920.i";
    QTest::newRow("finish, left") << "finish" << left << "9951.i"
                                  << "9950.i"
                                  << "9952.i";
    QTest::newRow("finish, right") << "finish" << right << "9950.i"
                                   << "9950.i"
                                   << "9950.i";
}

void tst_Sequencer::ButtonPicturesThroughPressReleaseAndClick() {
    QFETCH(QString, button);
    QFETCH(int, mouse);
    QFETCH(QString, held);
    QFETCH(QString, released);
    QFETCH(QString, afterClick);
    Prayer p(Codes("2023 2024"));
    PictureBox* target = p.c.cmdComenzar;
    if (button != QLatin1String("start")) {
        p.sequence.cmdComenzar_Click();
        target = button == QLatin1String("finish") ? p.c.cmdFin : p.c.cmdPausa;
    }
    if (button == QLatin1String("continue"))
        p.sequence.cmdPausa_Click();

    const auto mouseButton = static_cast<Qt::MouseButton>(mouse);
    const QStringList& loaded = p.platform.pictures.loaded;
    const int before = loaded.size();
    QTest::mousePress(target, mouseButton);
    QCOMPARE(FileOf(target), held);
    QTest::mouseRelease(target, mouseButton);
    if (mouseButton == Qt::LeftButton) {
        // The release of the left button is also the click: the release's picture is the
        // one loaded right after the pressed one, before the click's own handler ran.
        QCOMPARE(loaded.mid(before, 2), (QStringList{held, released}));
    } else {
        QCOMPARE(loaded.size(), before);
    }
    QCOMPARE(FileOf(target), afterClick);
}

// A step back or on shows the window exactly as the prayer showed it when it reached that
// step by itself and was paused there: compared with a second window that got there so.
void tst_Sequencer::StepsShowWhatThePrayerShowedThere_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("reached");
    QTest::addColumn<QString>("place");  // the marker's place told; none while it is hidden

    // Sound steps 3 (no marker), 4 (large bead), 6 and 9 (small beads), 10 (hides), 11.
    const QByteArray rosary = "0001 1001 2000 2021 1002 2023 0002 1003 2024 2026 2000";
    QTest::newRow("on from the first sound: the large bead")
        << rosary << 1 << "start pause on" << 4 << "Decena 1, Padrenuestro";
    QTest::newRow("on twice, past a text: the first small bead")
        << rosary << 1 << "start pause on on" << 6 << "Decena 1, Avemaría 1";
    QTest::newRow("on past a picture to the hiding code")
        << rosary << 1 << "start pause on on on on" << 10 << "";
    QTest::newRow("on at the last sound: nothing")
        << rosary << 1 << "start tick tick tick tick tick pause on" << 11 << "";
    QTest::newRow("back at the first sound: nothing")
        << rosary << 1 << "start pause back" << 3 << "";
    QTest::newRow("back over a bead: the marker goes back")
        << rosary << 1 << "start tick tick tick pause back" << 6 << "Decena 1, Avemaría 1";
    QTest::newRow("back past texts, colours and a picture to the first sound")
        << rosary << 1 << "start tick tick tick tick pause back back back back" << 3 << "";
    QTest::newRow("on and back again")
        << rosary << 1 << "start tick pause on on back back" << 4 << "Decena 1, Padrenuestro";
    QTest::newRow("paused inside a chain, on: the sound it was going to")
        << rosary << 1 << "start tick pause@text tick on" << 6 << "Decena 1, Avemaría 1";
    QTest::newRow("paused inside a chain, back: the sound before")
        << rosary << 1 << "start tick pause@text tick back" << 4 << "Decena 1, Padrenuestro";
    QTest::newRow("back before any text or picture: the opening display")
        << QByteArray("2000 1001 0001 2023") << 1 << "start tick pause back" << 1 << "";
    QTest::newRow("way of the cross, back from the hiding code")
        << QByteArray("0001 2101 1001 2101 2109 2000") << 0 << "start tick tick pause back" << 4
        << "Estación 2";
    QTest::newRow("way of the cross, bead codes move nothing")
        << QByteArray("2101 2023 2101") << 0 << "start pause on" << 2 << "Estación 1";
}

void tst_Sequencer::StepsShowWhatThePrayerShowedThere() {
    QFETCH(QByteArray, script);
    QFETCH(int, mode);
    QFETCH(QString, actions);
    QFETCH(int, reached);
    QFETCH(QString, place);

    ColouredPrayer reference(Codes(script), static_cast<qint16>(mode));
    reference.sequence.cmdComenzar_Click();
    for (int tick = 0; reference.state.StepIndex != reached && tick < 20; ++tick)
        reference.EndSoundAndTick();
    reference.sequence.cmdPausa_Click();
    QVERIFY(reference.state.Paused);
    QVERIFY(reference.platform.messages.shown.isEmpty());
    const QStringList want = Shown(reference);

    ColouredPrayer p(Codes(script), static_cast<qint16>(mode));
    Act(p, actions);
    QVERIFY(p.state.Paused);
    QCOMPARE(p.state.StepIndex, reached);
    QCOMPARE(p.Buttons(), QStringLiteral("0101"));
    QCOMPARE(Shown(p), want);
    QCOMPARE(p.c.imgRos->toolTip(), place);
    // Stepping plays and tells nothing.
    QCOMPARE(p.state.SoundDevice, 0u);
    QCOMPARE(p.platform.sound.OpenCount(), 0);
    QVERIFY(p.platform.messages.shown.isEmpty());
}

// Continue after a step plays the sound of the step reached, with the marker where the step
// put it; the next sound moves it on from there.
void tst_Sequencer::ContinueAfterAStepPlaysThatSoundOnce_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("beads");       // small beads counted, after Continue
    QTest::addColumn<int>("beadsAfter");  // and after the next sound step
    // Steps: 2023, 1001, 2024, 2023.
    QTest::newRow("on") << "start pause on"
                        << "2024.wav" << 2 << 3;
    QTest::newRow("back") << "start tick tick pause back"
                          << "2024.wav" << 2 << 3;
    QTest::newRow("back to the first sound") << "start tick pause back"
                                             << "2023.wav" << 1 << 2;
    QTest::newRow("on and back") << "start pause on on back back"
                                 << "2023.wav" << 1 << 2;
}

void tst_Sequencer::ContinueAfterAStepPlaysThatSoundOnce() {
    QFETCH(QString, actions);
    QFETCH(QString, sound);
    QFETCH(int, beads);
    QFETCH(int, beadsAfter);
    Prayer p(Codes("2023 1001 2024 2023"));
    Act(p, actions);
    const QPoint marker = p.MarkerAt();
    const int played = p.platform.sound.played.size();

    p.sequence.cmdPausa_Click();
    QVERIFY(!p.state.Paused);
    QCOMPARE(p.platform.sound.played.mid(played), QStringList{sound});
    QCOMPARE(p.state.Resuming, 0);
    QCOMPARE(p.state.SmallBeadCount, beads);
    QCOMPARE(p.MarkerAt(), marker);
    QVERIFY(p.c.imgBrillo->isVisible());
    QVERIFY(p.c.Timer1->isActive());

    p.EndSoundAndTick();
    QCOMPARE(p.state.SmallBeadCount, beadsAfter);
    QVERIFY(p.MarkerAt() != marker);
    QVERIFY(p.platform.messages.shown.isEmpty());
}

// Unless the prayer is paused, a step back or on changes nothing.
void tst_Sequencer::StepsOnlyWhilePaused_data() {
    QTest::addColumn<QString>("actions");
    QTest::newRow("idle") << "";
    QTest::newRow("waiting for a sound") << "start";
    QTest::newRow("continued") << "start pause continue";
    QTest::newRow("finished") << "start pause on finish";
}

void tst_Sequencer::StepsOnlyWhilePaused() {
    QFETCH(QString, actions);
    ColouredPrayer p(Codes("2023 1001 2024 2023"), Modes::Rosary);
    Act(p, actions);
    if (actions.endsWith(QLatin1String("finish")))
        p.sequence.cmdFin_Click();
    const QStringList before = Shown(p);
    const QStringList played = p.platform.sound.played;
    for (const char* step : {"on", "on", "back"}) {
        Act(p, QString::fromLatin1(step));
        QCOMPARE(Shown(p), before);
    }
    QCOMPARE(p.platform.sound.played, played);
}

// A step back to before the first text writes the introductory text again, which lets
// events run; a Finish clicked then restores the idle display, and the step must not put
// the marker back over it afterwards.
void tst_Sequencer::FinishWhileAStepRewritesTheIntroductionLeavesTheMarkerParked() {
    IdlePrayer p({"2023", "2024"});
    p.sequence.cmdComenzar_Click();
    p.EndSoundAndTick();
    p.sequence.cmdPausa_Click();
    QVERIFY(p.state.Paused);
    bool finished = false;
    p.platform.events.hook = [&](int) {
        if (!finished) {
            finished = true;
            p.sequence.cmdFin_Click();
        }
    };
    p.sequence.StepToSound(-1);
    QVERIFY(finished);
    QVERIFY(!p.state.Running);
    QVERIFY(p.c.imgBrillo->isHidden());
    QCOMPARE(p.state.StepIndex, p.state.FirstStep);
}

QTEST_MAIN(tst_Sequencer)
#include "tst_Sequencer.moc"
