// The size of the prayer's text: the real main window offscreen, driven with the keys and
// the mouse wheel as the desktop delivers them, its settings kept by the settings double.
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "controls/RichTextBox.h"
#include "sequence/StepMedia.h"
#include "tests/doubles/Doubles.h"
#include "ui/TextSize.h"
#include "ui/frmTembal.h"

namespace {

const QString Description = QStringLiteral("El texto que se reza en cada momento");

// The main window, shown and active, with the settings given, and a data folder where the
// text step finds its texts.
struct Window {
    QTemporaryDir files;
    doubles::TestServices platform;
    std::unique_ptr<frmTembal> window;
    RichTextBox* box = nullptr;

    explicit Window(const QHash<QString, QString>& settings = {}) {
        platform.settings.values = settings;
        window = std::make_unique<frmTembal>(platform.services);
        box = window->Controls().txtTexto;
        window->State().FilesPath = files.path() + QLatin1Char('/');
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Keys by name ("Ctrl++", "Ctrl+="), a keypad key with "Num+", and the wheel over the
    // text: "wheel:120" turns it one notch up, "Ctrl+wheel:-120" one notch down with Ctrl.
    void Act(const QString& actions) {
        for (QString name : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int wheel = name.indexOf(QLatin1String("wheel:"));
            if (wheel >= 0) {
                Wheel(name.mid(wheel + 6).toInt(), name.startsWith(QLatin1String("Ctrl+"))
                                                       ? Qt::ControlModifier
                                                       : Qt::NoModifier);
                continue;
            }
            const QKeySequence key(name);
            QVERIFY2(key.count() == 1, qPrintable(name));
            QTest::keyClick(window->windowHandle(), key[0].key(), key[0].keyboardModifiers());
        }
    }

    void Wheel(int delta, Qt::KeyboardModifiers modifiers) {
        QWidget* viewport = box->viewport();
        const QPointF at = viewport->rect().center();
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

    // Writes a text of twelve lines through the text step, as a prayer does: at the normal
    // size it fits the box, at the largest it does not.
    void WriteLongText() {
        QFile file(files.path() + QStringLiteral("/1001.t"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Quoted: a text item ends at its first comma otherwise.
        const QByteArray line =
            "Dios te salve, Mar\xed"
            "a, llena eres de gracia.\r";
        file.write('"' + line.repeated(12) + '"');
        file.close();
        window->Media().ShowTextStep("1001");
    }

    // Where every control of the window stands, those inside the text box left out.
    QList<QRect> Layout() const {
        QList<QRect> places{window->geometry()};
        for (const QWidget* child : window->findChildren<QWidget*>())
            if (child != box && !box->isAncestorOf(child))
                places << child->geometry();
        places << box->geometry();
        return places;
    }
};

}  // namespace

class tst_TextSize : public QObject {
    Q_OBJECT
  private slots:
    void KeysAndWheelStepTheSize_data();
    void KeysAndWheelStepTheSize();
    void EveryTextComesAtTheSizeAndScrolls();
    void KeptSizeIsTakenUpAtTheStart_data();
    void KeptSizeIsTakenUpAtTheStart();
    void ANewWindowTakesUpTheSizeChosen();
};

void tst_TextSize::KeysAndWheelStepTheSize_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("words");  // the description's addition
    QTest::addColumn<QString>("kept");   // in the settings; none when never changed

    const QString large = QStringLiteral("Texto grande");
    const QString larger = QStringLiteral("Texto muy grande");
    QTest::newRow("no key: as the layout gives it") << "" << 12.0 << "" << QString();
    QTest::newRow("Ctrl and plus") << "Ctrl++" << 16.0 << large << "1";
    QTest::newRow("Ctrl and equals, the plus key without Shift")
        << "Ctrl+=" << 16.0 << large << "1";
    QTest::newRow("Ctrl and the keypad's plus") << "Ctrl+Num++" << 16.0 << large << "1";
    QTest::newRow("Ctrl and plus with Shift, as on keyboards whose plus is shifted")
        << "Ctrl+Shift++" << 16.0 << large << "1";
    QTest::newRow("twice: the largest") << "Ctrl++ Ctrl++" << 20.0 << larger << "2";
    QTest::newRow("three times: still the largest")
        << "Ctrl++ Ctrl++ Ctrl+=" << 20.0 << larger << "2";
    QTest::newRow("Ctrl and minus at normal: never smaller") << "Ctrl+-" << 12.0 << "" << QString();
    QTest::newRow("larger, then smaller: normal") << "Ctrl++ Ctrl+-" << 12.0 << ""
                                                  << "0";
    QTest::newRow("the keypad's minus") << "Ctrl++ Ctrl++ Ctrl+Num+-" << 16.0 << large << "1";
    QTest::newRow("plus and minus without Ctrl are not the text's")
        << "+ = Num++ Ctrl++ - Num+-" << 16.0 << large << "1";
    QTest::newRow("Ctrl and the wheel, a notch up") << "Ctrl+wheel:120" << 16.0 << large << "1";
    QTest::newRow("Ctrl and the wheel, two notches at once")
        << "Ctrl+wheel:240" << 20.0 << larger << "2";
    QTest::newRow("Ctrl and the wheel down at normal: never smaller")
        << "Ctrl+wheel:-120 Ctrl+wheel:-360" << 12.0 << "" << QString();
    QTest::newRow("Ctrl and the wheel, up and down")
        << "Ctrl+wheel:240 Ctrl+wheel:-120" << 16.0 << large << "1";
    QTest::newRow("half notches make one") << "Ctrl+wheel:60 Ctrl+wheel:60" << 16.0 << large << "1";
    QTest::newRow("a half notch alone: nothing") << "Ctrl+wheel:60" << 12.0 << "" << QString();
    QTest::newRow("the wheel without Ctrl scrolls")
        << "wheel:120 wheel:-240" << 12.0 << "" << QString();
}

void tst_TextSize::KeysAndWheelStepTheSize() {
    QFETCH(QString, actions);
    QFETCH(double, points);
    QFETCH(QString, words);
    QFETCH(QString, kept);
    Window w;
    const QList<QRect> layout = w.Layout();
    QCOMPARE(w.box->font().pointSizeF(), 12.0);
    w.Act(actions);

    QCOMPARE(w.box->font().pointSizeF(), points);
    QCOMPARE(w.box->document()->defaultFont().pointSizeF(), points);
    QCOMPARE(w.box->accessibleDescription(),
             words.isEmpty() ? Description : Description + QStringLiteral(". ") + words);
    QCOMPARE(w.platform.settings.values.value(TextSize::SettingKey, QString()), kept);
    QCOMPARE(w.platform.settings.values.contains(TextSize::SettingKey), !kept.isNull());
    QCOMPARE(w.Layout(), layout);
    // The keys are the text's in every state of the prayer, and start nothing.
    QVERIFY(!w.window->State().Running);
    QVERIFY(w.platform.sound.played.isEmpty());
}

// A text in the box grows with the size, and the texts written later come at it too; what
// no longer fits scrolls inside the box, which keeps its place.
void tst_TextSize::EveryTextComesAtTheSizeAndScrolls() {
    Window w;
    const QRect place = w.box->geometry();
    w.WriteLongText();
    const qreal normal = w.box->document()->size().height();
    QVERIFY(normal > 0);
    QCOMPARE(w.box->verticalScrollBar()->maximum(), 0);

    w.Act(QStringLiteral("Ctrl++ Ctrl++"));
    const qreal largest = w.box->document()->size().height();
    QVERIFY2(largest > normal * 1.4, qPrintable(QStringLiteral("%1 %2").arg(normal).arg(largest)));
    w.WriteLongText();
    QCOMPARE(w.box->document()->size().height(), largest);
    QCOMPARE(w.box->geometry(), place);
    QScrollBar* scroll = w.box->verticalScrollBar();
    QTRY_VERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    QCOMPARE(scroll->value(), scroll->maximum());

    w.Act(QStringLiteral("Ctrl+- Ctrl+-"));
    QCOMPARE(w.box->document()->size().height(), normal);
}

// The size kept by an earlier run is the one the window starts with; a value that is not a
// size is normal.
void tst_TextSize::KeptSizeIsTakenUpAtTheStart_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("description");
    QTest::newRow("normal") << "0" << 12.0 << Description;
    QTest::newRow("large") << "1" << 16.0 << Description + ". Texto grande";
    QTest::newRow("the largest") << "2" << 20.0 << Description + ". Texto muy grande";
    QTest::newRow("beyond the largest") << "3" << 12.0 << Description;
    QTest::newRow("below normal") << "-1" << 12.0 << Description;
    QTest::newRow("not a number") << "grande" << 12.0 << Description;
    QTest::newRow("empty") << "" << 12.0 << Description;
}

void tst_TextSize::KeptSizeIsTakenUpAtTheStart() {
    QFETCH(QString, kept);
    QFETCH(double, points);
    QFETCH(QString, description);
    const QList<QRect> layout = Window().Layout();
    Window w({{TextSize::SettingKey, kept}});
    QCOMPARE(w.box->font().pointSizeF(), points);
    QCOMPARE(w.box->accessibleDescription(), description);
    QCOMPARE(w.Layout(), layout);
    // Taking the size up keeps the settings as they were.
    QCOMPARE(w.platform.settings.values, (QHash<QString, QString>{{TextSize::SettingKey, kept}}));
    // From the size taken up, one step on.
    w.Act(QStringLiteral("Ctrl++"));
    QCOMPARE(w.box->font().pointSizeF(), points == 12.0 ? 16.0 : 20.0);
}

void tst_TextSize::ANewWindowTakesUpTheSizeChosen() {
    QHash<QString, QString> settings;
    {
        Window first;
        first.Act(QStringLiteral("Ctrl++ Ctrl++"));
        settings = first.platform.settings.values;
    }
    Window next(settings);
    QCOMPARE(next.box->font().pointSizeF(), 20.0);
    QCOMPARE(next.box->accessibleDescription(), Description + ". Texto muy grande");
    next.WriteLongText();
    next.Act(QStringLiteral("Ctrl+-"));
    QCOMPARE(next.box->font().pointSizeF(), 16.0);
    QCOMPARE(next.platform.settings.values.value(TextSize::SettingKey), QStringLiteral("1"));
}

QTEST_MAIN(tst_TextSize)
#include "tst_TextSize.moc"
