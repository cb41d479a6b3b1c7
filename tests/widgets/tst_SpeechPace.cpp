// The pace of the speech from the keyboard: + and - step through the five paces and stop
// at either end, at any moment of a prayer; the devices get each pace at once, the title
// strip shows it for a moment, the screen reader is told, and the user's settings keep it
// for the next start. Without the keys nothing of it is seen or heard.
#include <QAccessible>
#include <QLabel>
#include <QtTest>

#include "tests/widgets/IdlePrayer.h"
#include "ui/SpeechPace.h"

namespace {

// Types the keys ("+", "-", "=", or "Keypad+") into the window.
void Type(QWidget& window, const QStringList& keys) {
    for (const QString& key : keys) {
        if (key == QLatin1String("Keypad+"))
            QTest::keyClick(window.windowHandle(), Qt::Key_Plus, Qt::KeypadModifier);
        else
            QTest::keyClick(window.windowHandle(), QKeySequence(key)[0].key());
    }
}

// The text last given to a screen reader's notification among the window's children.
QString Spoken(QObject* owner) {
    for (QObject* child : owner->children())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child))
            if (iface->role() == QAccessible::Notification)
                return iface->text(QAccessible::Name);
    return {};
}

}  // namespace

class tst_SpeechPace : public QObject {
    Q_OBJECT
  private slots:
    void KeysStepThePaceAndStopAtTheEnds_data();
    void KeysStepThePaceAndStopAtTheEnds();
    void ChangedWhileAPrayerPlays();
    void ShownForAMomentInTheTitleStrip();
    void KeptPaceIsRestored_data();
    void KeptPaceIsRestored();
    void NothingChangesWithoutTheKeys();
};

void tst_SpeechPace::KeysStepThePaceAndStopAtTheEnds_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<double>("pace");
    QTest::addColumn<QString>("shown");
    QTest::newRow("+") << QStringList{"+"} << 1.15 << "Ritmo de la voz: rápido (1,15)";
    QTest::newRow("= is + without Shift")
        << QStringList{"="} << 1.15 << "Ritmo de la voz: rápido (1,15)";
    QTest::newRow("keypad +") << QStringList{"Keypad+"} << 1.15 << "Ritmo de la voz: rápido (1,15)";
    QTest::newRow("-") << QStringList{"-"} << 0.85 << "Ritmo de la voz: lento (0,85)";
    QTest::newRow("+ + stops at the fastest")
        << QStringList{"+", "+", "+", "+"} << 1.3 << "Ritmo de la voz: muy rápido (1,30)";
    QTest::newRow("- - stops at the slowest")
        << QStringList{"-", "-", "-", "-", "-"} << 0.75 << "Ritmo de la voz: muy lento (0,75)";
    QTest::newRow("- + back to normal")
        << QStringList{"-", "+"} << 1.0 << "Ritmo de la voz: normal";
}

void tst_SpeechPace::KeysStepThePaceAndStopAtTheEnds() {
    QFETCH(QStringList, keys);
    QFETCH(double, pace);
    QFETCH(QString, shown);
    IdlePrayer p({"2023"});
    Type(p.window, keys);
    QCOMPARE(p.platform.sound.pace, pace);
    QCOMPARE(p.window.Pace().Pace(), pace);
    QCOMPARE(p.c.lblRitmo->text(), shown);
    QVERIFY(p.c.lblRitmo->isVisible());
    QCOMPARE(Spoken(p.c.window), shown);
    QCOMPARE(p.window.accessibleDescription(), shown);
    QCOMPARE(p.platform.settings.values.value(SpeechPace::SettingKey).toDouble(), pace);
}

void tst_SpeechPace::ChangedWhileAPrayerPlays() {
    IdlePrayer p({"2023", "2024"});
    p.sequence.cmdComenzar_Click();
    QVERIFY(p.state.Running);
    Type(p.window, {"-"});
    QCOMPARE(p.platform.sound.pace, 0.85);
    // The prayer goes on as it was: the same sound still plays, the next comes after it.
    QCOMPARE(p.platform.sound.played, QStringList{"2023.wav"});
    p.EndSoundAndTick();
    QCOMPARE(p.platform.sound.played, (QStringList{"2023.wav", "2024.wav"}));
    // Paused too.
    p.sequence.cmdPausa_Click();
    Type(p.window, {"-"});
    QCOMPARE(p.platform.sound.pace, 0.75);
}

void tst_SpeechPace::ShownForAMomentInTheTitleStrip() {
    IdlePrayer p({"2023"});
    const QString title = p.c.lblTitulo->text();
    const QRect titleGeometry = p.c.lblTitulo->geometry();
    Type(p.window, {"+"});
    QVERIFY(p.c.lblRitmo->isVisible());
    // Over the free end of the title strip, clear of the title and of the frame's buttons.
    QVERIFY(p.c.imgTitulo->geometry().contains(p.c.lblRitmo->geometry()));
    QVERIFY(!p.c.lblRitmo->geometry().intersects(titleGeometry));
    QVERIFY(!p.c.lblRitmo->geometry().intersects(p.c.imgMin->geometry()));
    QCOMPARE(p.c.lblTitulo->text(), title);
    QTRY_VERIFY_WITH_TIMEOUT(!p.c.lblRitmo->isVisible(), SpeechPace::ShownMs * 3);
    // A key after it has gone shows it again, for as long.
    Type(p.window, {"+"});
    QVERIFY(p.c.lblRitmo->isVisible());
    QCOMPARE(p.c.lblRitmo->text(), QStringLiteral("Ritmo de la voz: muy rápido (1,30)"));
}

void tst_SpeechPace::KeptPaceIsRestored_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<double>("pace");
    QTest::newRow("0.85") << "0.85" << 0.85;
    QTest::newRow("1.3") << "1.3" << 1.3;
    QTest::newRow("never set") << "" << 1.0;
    QTest::newRow("not one of the paces") << "2" << 1.0;
    QTest::newRow("not a number") << "rápido" << 1.0;
}

void tst_SpeechPace::KeptPaceIsRestored() {
    QFETCH(QString, kept);
    QFETCH(double, pace);
    IdlePrayer p({"2023"});
    if (!kept.isEmpty())
        p.platform.settings.values[SpeechPace::SettingKey] = kept;
    p.platform.sound.pace = -1;  // not told yet
    p.window.Pace().Restore();
    QCOMPARE(p.platform.sound.pace, pace);
    QCOMPARE(p.window.Pace().Pace(), pace);
    // Restored quietly: nothing shown, nothing written.
    QVERIFY(!p.c.lblRitmo->isVisible());
    QCOMPARE(p.platform.settings.values.value(SpeechPace::SettingKey), kept);
}

void tst_SpeechPace::NothingChangesWithoutTheKeys() {
    IdlePrayer p({"2023", "2024"});
    p.window.Pace().Restore();
    p.sequence.cmdComenzar_Click();
    p.EndSoundAndTick();
    QCOMPARE(p.platform.sound.pace, 1.0);
    QVERIFY(!p.c.lblRitmo->isVisible());
    QVERIFY(p.platform.settings.values.isEmpty());
    QCOMPARE(Spoken(p.c.window), QString());
}

QTEST_MAIN(tst_SpeechPace)
#include "tst_SpeechPace.moc"
