// The skinned frame of the main window and of the help window, offscreen, with the platform
// doubles: the pressed looks of the four frame pictures, what their clicks do, and which
// mouse buttons drag the window by its title.
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "controls/PictureBox.h"
#include "controls/SkinnedFrame.h"
#include "prayers/Tables.h"
#include "sequence/Sequencer.h"
#include "tests/doubles/Doubles.h"
#include "ui/HelpButton.h"
#include "ui/frmTembal.h"
#include "ui/frmWeb.h"

namespace {

// The main window, idle with a sound-less script, and on request the help window opened
// from it. The frame pictures' files load from the double at the skin's 17 x 17 pixels
// (14 x 14 for the system-menu icon).
struct Windows {
    // The temporary folder is removed when the Windows value is destroyed, so each test row gets a
    // fresh, empty data folder.
    QTemporaryDir folder;
    doubles::TestServices platform;
    // Members are built in the order they are declared, so the platform doubles exist before the
    // main window takes their services, and c is bound only after the window is built.
    frmTembal main{platform.services};
    MainControls& c = main.Controls();

    Windows() {
        // FilesPath ends in "/Files/", so a frame picture's file name becomes, for example,
        // FilesPath + "8005.i", which is the form PressedLooks expects.
        main.State().FilesPath = folder.path() + QStringLiteral("/Files/");
        main.Help().SetApplicationFolder(folder.path());
        // The picture double reports these sizes for the files, so a loaded picture can be checked
        // against its 17 x 17 size.
        for (const char* name : {"8005.i", "8006.i", "8009.i", "8010.i", "8011.i", "8012.i"})
            platform.pictures.sizes.insert(QString::fromLatin1(name), QSize(17, 17));
        for (const char* name : {"8007.i", "8008.i"})
            platform.pictures.sizes.insert(QString::fromLatin1(name), QSize(14, 14));
        // The window is shown so that the visible and minimised checks in the tests have a real
        // window state to report.
        main.show();
    }

    // The info click opens the help window, and Window() then returns it; before this click,
    // Help().Window() is null.
    frmWeb* OpenHelp() {
        main.Help().cmdInfo_Click();
        return main.Help().Window();
    }

    // The frame of the main window or of the help window (opened for it).
    struct Frame {
        QWidget* window;
        SkinnedFrame* behaviour;
        PictureBox* imgTitulo;
        QLabel* lblTitulo;
        PictureBox* imgMin;
        PictureBox* imgMax;
        PictureBox* imgCerrar;
        PictureBox* imgControl;
        // Any name other than the three checked here gives imgControl, including a misspelt one.
        PictureBox* Picture(const QString& name) const {
            if (name == QLatin1String("imgMin"))
                return imgMin;
            if (name == QLatin1String("imgMax"))
                return imgMax;
            if (name == QLatin1String("imgCerrar"))
                return imgCerrar;
            return imgControl;
        }
    };
    // Every value other than "main" opens the help window, so asking for the help frame changes
    // the program's state; the later visibility check expects the main window hidden once help is
    // open.
    Frame FrameOf(const QString& window) {
        if (window == QLatin1String("main"))
            return {&main,    &main.Frame(), c.imgTitulo, c.lblTitulo,
                    c.imgMin, c.imgMax,      c.imgCerrar, c.imgControl};
        frmWeb* web = OpenHelp();
        WebControls& w = web->Controls();
        return {web,      &web->Frame(), w.imgTitulo, w.lblTitulo,
                w.imgMin, w.imgMax,      w.imgCerrar, w.imgControl};
    }
};

// A mouse move with these buttons held, as the window system delivers it.
void MoveWithButtons(QWidget* control, Qt::MouseButtons buttons) {
    // The centre of the control is used, and the global point is mapped from it so that both
    // positions in the event agree.
    const QPointF local(control->width() / 2.0, control->height() / 2.0);
    // A move carries no triggering button, so the held buttons go only in the buttons argument,
    // where the frame reads which ones are down.
    QMouseEvent move(QEvent::MouseMove, local, control->mapToGlobal(local), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

}  // namespace

class tst_SkinnedFrame : public QObject {
    Q_OBJECT
  private slots:
    void PressedLooks_data();
    void PressedLooks();
    void MissingPressedFileLeavesThePictureAndTheClick();
    void DragsOnlyWithTheLeftButtonAlone_data();
    void DragsOnlyWithTheLeftButtonAlone();
    void OneMovePerPress_data();
    void OneMovePerPress();
    void MinimiseClickMinimisesItsOwnWindow_data();
    void MinimiseClickMinimisesItsOwnWindow();
    void MaximiseAndSystemMenuDoNothingMore_data();
    void MaximiseAndSystemMenuDoNothingMore();
    void CloseOnTheMainWindowEndsTheProgramWhileASoundPlays();
};

void tst_SkinnedFrame::PressedLooks_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("whilePressed");  // a file name, or the skin picture
    QTest::addColumn<QString>("afterRelease");

    const struct {
        const char* control;
        const char* pressed;
        const char* released;
        const char* skin;  // the design-time picture, kept until the first press
    } pictures[] = {{"imgMin", "8005.i", "8006.i", "minimise"},
                    {"imgControl", "8008.i", "8007.i", "systemmenu"},
                    {"imgCerrar", "8009.i", "8010.i", "close"},
                    {"imgMax", "8011.i", "8012.i", "maximise"}};
    const struct {
        const char* name;
        Qt::MouseButton button;
    } buttons[] = {
        {"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
    for (const char* window : {"main", "help"})
        for (const auto& picture : pictures)
            for (const auto& button : buttons) {
                // Only the left button changes the look: with the right or middle button, both
                // expected names stay the design-time skin picture.
                const bool left = button.button == Qt::LeftButton;
                QTest::addRow("%s %s %s", window, picture.control, button.name)
                    << QString::fromLatin1(window) << QString::fromLatin1(picture.control)
                    << button.button << QString::fromLatin1(left ? picture.pressed : picture.skin)
                    << QString::fromLatin1(left ? picture.released : picture.skin);
            }
}

void tst_SkinnedFrame::PressedLooks() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, whilePressed);
    QFETCH(QString, afterRelease);

    Windows w;
    const Windows::Frame frame = w.FrameOf(window);
    PictureBox* picture = frame.Picture(control);
    const QString files = w.main.State().FilesPath;
    // Names ending in ".i" are files and are expected with the data folder in front; skin names
    // such as "minimise" are compared bare.
    auto expected = [&](const QString& name) {
        return name.endsWith(QLatin1String(".i")) ? files + name : name;
    };

    QTest::mousePress(picture, button);
    QCOMPARE(picture->PictureFile(), expected(whilePressed));
    QTest::mouseRelease(picture, button);
    QCOMPARE(picture->PictureFile(), expected(afterRelease));
    // The files are read from the data folder on every change, never kept.
    const int loads = button == Qt::LeftButton ? 2 : 0;
    QCOMPARE(w.platform.pictures.loaded.size(), loads);
}

void tst_SkinnedFrame::MissingPressedFileLeavesThePictureAndTheClick() {
    Windows w;
    // With the pressed file missing, the picture keeps its skin look and its 17 x 17 size, yet the
    // release still loads 8006.i and minimises the window, and no message is shown.
    w.platform.pictures.missing.insert(QStringLiteral("8005.i"));
    QTest::mousePress(w.c.imgMin, Qt::LeftButton);
    QCOMPARE(w.c.imgMin->PictureFile(), QStringLiteral("minimise"));
    QCOMPARE(w.c.imgMin->size(), QSize(17, 17));
    QTest::mouseRelease(w.c.imgMin, Qt::LeftButton);
    QCOMPARE(w.c.imgMin->PictureFile(), w.main.State().FilesPath + QStringLiteral("8006.i"));
    QVERIFY(w.main.isMinimized());
    QVERIFY(w.platform.messages.shown.isEmpty());
}

void tst_SkinnedFrame::DragsOnlyWithTheLeftButtonAlone_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // The data column holds the buttons as an int; the test casts it back to Qt::MouseButtons
    // before sending the move.
    QTest::addColumn<int>("buttons");  // Qt::MouseButtons
    QTest::addColumn<bool>("drags");

    const struct {
        const char* name;
        Qt::MouseButtons buttons;
    } held[] = {{"left", Qt::LeftButton},
                {"none", Qt::NoButton},
                {"right", Qt::RightButton},
                {"middle", Qt::MiddleButton},
                {"left and right", Qt::LeftButton | Qt::RightButton},
                {"left and middle", Qt::LeftButton | Qt::MiddleButton},
                {"all three", Qt::LeftButton | Qt::RightButton | Qt::MiddleButton}};
    for (const char* window : {"main", "help"})
        for (const char* control : {"imgTitulo", "lblTitulo"})
            for (const auto& h : held)
                QTest::addRow("%s %s, %s", window, control, h.name)
                    << QString::fromLatin1(window) << QString::fromLatin1(control)
                    << static_cast<int>(h.buttons) << (h.buttons == Qt::LeftButton);
}

void tst_SkinnedFrame::DragsOnlyWithTheLeftButtonAlone() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, buttons);
    QFETCH(bool, drags);

    Windows w;
    const Windows::Frame frame = w.FrameOf(window);
    QList<QWidget*> dragged;
    // The drag action is replaced by one that records the window it was asked to move, so no real
    // window-system move happens in the test.
    frame.behaviour->SetDragWindow([&dragged](QWidget* moved) { dragged.append(moved); });
    QWidget* target = control == QLatin1String("imgTitulo") ? static_cast<QWidget*>(frame.imgTitulo)
                                                            : frame.lblTitulo;
    MoveWithButtons(target, Qt::MouseButtons(buttons));

    // A drag must ask to move the frame's own window exactly once; the help frame must never move
    // the main window.
    QCOMPARE(dragged, drags ? QList<QWidget*>{frame.window} : QList<QWidget*>{});
}

// Moves already on their way when the desktop took the window over start no second move;
// the next press on the title, on the strip or on the text, may start one again.
void tst_SkinnedFrame::OneMovePerPress_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("pressedNext");
    for (const char* window : {"main", "help"})
        for (const char* next : {"imgTitulo", "lblTitulo"})
            QTest::addRow("%s, then %s", window, next)
                << QString::fromLatin1(window) << QString::fromLatin1(next);
}

void tst_SkinnedFrame::OneMovePerPress() {
    QFETCH(QString, window);
    QFETCH(QString, pressedNext);
    Windows w;
    const Windows::Frame frame = w.FrameOf(window);
    int moves = 0;
    frame.behaviour->SetDragWindow([&moves](QWidget*) { ++moves; });

    // After one press, three moves over the strip and the text start only one window move between
    // them.
    QTest::mousePress(frame.imgTitulo, Qt::LeftButton);
    MoveWithButtons(frame.imgTitulo, Qt::LeftButton);
    MoveWithButtons(frame.lblTitulo, Qt::LeftButton);
    MoveWithButtons(frame.imgTitulo, Qt::LeftButton);
    QCOMPARE(moves, 1);

    QWidget* next = pressedNext == QLatin1String("imgTitulo")
                        ? static_cast<QWidget*>(frame.imgTitulo)
                        : frame.lblTitulo;
    // A new press on either title control allows one more move, and the second move after it adds
    // none.
    QTest::mousePress(next, Qt::LeftButton);
    MoveWithButtons(next, Qt::LeftButton);
    MoveWithButtons(next, Qt::LeftButton);
    QCOMPARE(moves, 2);
}

void tst_SkinnedFrame::MinimiseClickMinimisesItsOwnWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main") << QStringLiteral("main");
    QTest::newRow("help") << QStringLiteral("help");
}

void tst_SkinnedFrame::MinimiseClickMinimisesItsOwnWindow() {
    QFETCH(QString, window);
    Windows w;
    const Windows::Frame frame = w.FrameOf(window);
    // mouseClick sends both the press and the release, and the minimise action runs on that pair.
    QTest::mouseClick(frame.imgMin, Qt::LeftButton);
    QVERIFY(frame.window->isMinimized());
    if (window == QLatin1String("help"))
        QVERIFY(!w.main.isMinimized());
    // Minimising, even of the main window, must not end the program.
    QVERIFY(!w.platform.process.Ended());
}

void tst_SkinnedFrame::MaximiseAndSystemMenuDoNothingMore_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    for (const char* window : {"main", "help"})
        for (const char* control : {"imgMax", "imgControl"})
            QTest::addRow("%s %s", window, control)
                << QString::fromLatin1(window) << QString::fromLatin1(control);
}

void tst_SkinnedFrame::MaximiseAndSystemMenuDoNothingMore() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    Windows w;
    const Windows::Frame frame = w.FrameOf(window);
    // The geometry is taken before the click so the test can show the click neither maximised nor
    // moved the window.
    const QRect place = frame.window->geometry();
    QTest::mouseClick(frame.Picture(control), Qt::LeftButton);
    QCOMPARE(frame.window->windowState(), Qt::WindowNoState);
    QCOMPARE(frame.window->geometry(), place);
    QVERIFY(frame.window->isVisible());
    QCOMPARE(w.main.isVisible(), window == QLatin1String("main"));
    // The help window exists only in the help rows; in the main rows, clicking these pictures must
    // not open it.
    QCOMPARE(w.main.Help().Window() != nullptr, window == QLatin1String("help"));
    QVERIFY(!w.platform.process.Ended());
}

void tst_SkinnedFrame::CloseOnTheMainWindowEndsTheProgramWhileASoundPlays() {
    Windows w;
    PrayerState& state = w.main.State();
    // The weekday and marker tables plus two steps give cmdComenzar_Click enough to start playing,
    // which the single open sound then confirms.
    FillWeekdayTable(state);
    FillMarkerTables(state);
    state.Mode = Modes::Rosary;
    state.Steps = {"2023", "2024"};
    state.StepCount = 2;
    state.FirstStep = 1;
    state.StepIndex = 1;
    state.DayIndex = 5;
    w.main.Sequence().cmdComenzar_Click();
    QCOMPARE(w.platform.sound.OpenCount(), 1);

    // The close click comes while that sound is still open.
    QTest::mouseClick(w.c.imgCerrar, Qt::LeftButton);

    // Closing stops and closes the sound device, resets SoundDevice to 0, ends the process once
    // with exit code 0 and hides the main window.
    QCOMPARE(w.platform.sound.OpenCount(), 0);
    QCOMPARE(state.SoundDevice, 0u);
    QCOMPARE(w.platform.process.ends, 1);
    QCOMPARE(w.platform.process.lastExitCode, 0);
    QVERIFY(!w.main.isVisible());
}

QTEST_MAIN(tst_SkinnedFrame)
#include "tst_SkinnedFrame.moc"
