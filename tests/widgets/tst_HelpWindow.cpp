// The help window opened from the main window, offscreen, with the platform doubles and an
// application folder made by the test: which page it shows, its dated title, how closing it
// by any route brings the main window back as it was, and where its links open.
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "controls/HelpBrowser.h"
#include "controls/PictureBox.h"
#include "prayers/Tables.h"
#include "sequence/ControlButtons.h"
#include "sequence/Sequencer.h"
#include "tests/doubles/Doubles.h"
#include "ui/HelpButton.h"
#include "ui/frmTembal.h"
#include "ui/frmWeb.h"

namespace {

QString FileOf(const PictureBox* box) {
    return QFileInfo(box->PictureFile()).fileName();
}

// The main window with a script of sounds, idle, its application folder a temporary one.
struct Application {
    QTemporaryDir folder;
    doubles::TestServices platform;
    frmTembal window{platform.services};
    PrayerState& state = window.State();
    MainControls& c = window.Controls();

    Application() {
        state.FilesPath = folder.path() + QStringLiteral("/Files/");
        window.Help().SetApplicationFolder(folder.path());
        // The frame pictures' files, at the skin's size.
        for (int n = 8005; n <= 8012; ++n)
            platform.pictures.sizes.insert(QStringLiteral("%1.i").arg(n), QSize(17, 17));
        FillWeekdayTable(state);
        FillMarkerTables(state);
        state.Mode = Modes::Rosary;
        state.DayIndex = 5;
        state.Steps = {"2023", "2024", "2025"};
        state.StepCount = 3;
        state.FirstStep = 1;
        state.StepIndex = 1;
        window.Buttons().SetButtons(ControlButtons::ButtonSet::Idle);
        window.show();
    }

    QString HelpPath(const QString& name) const { return folder.path() + "/Help/" + name; }
    void WriteHelp(const QString& name, const QByteArray& bytes) {
        QDir(folder.path()).mkpath(QStringLiteral("Help"));
        QFile file(HelpPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Page(const QByteArray& body) {
        return "<html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>";
    }

    // Opens help with the Help button, as the person does.
    frmWeb* ClickHelp() {
        QTest::mouseClick(c.cmdInfo, Qt::LeftButton);
        return window.Help().Window();
    }

    QString Buttons() const {
        QString set;
        for (const PictureBox* b : {c.cmdComenzar, c.cmdPausa, c.cmdFin, c.cmdInfo})
            set += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return set;
    }
};

// Destroys the windows whose destruction was left to the event loop.
void RunDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the link whose text is given, where it is drawn on the browser.
void ClickLink(HelpBrowser* browser, const QString& text) {
    QTextCursor found = browser->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor middle(found);
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->setTextCursor(middle);
    browser->ensureCursorVisible();
    const QPoint at = browser->cursorRect(middle).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

// Receives the addresses the desktop would open in its own browser or mail program.
class DesktopOpener : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

class tst_HelpWindow : public QObject {
    Q_OBJECT
  private slots:
    void HelpButtonHidesTheMainWindowAndOpensHelp();
    void ControlsStackFromTheTop();
    void PageChoice_data();
    void PageChoice();
    void TitleCarriesTheDateOfEachOpening();
    void ClosingShowsTheMainWindowAsItWasLeft_data();
    void ClosingShowsTheMainWindowAsItWasLeft();
    void MinimisingHelpKeepsTheMainWindowHidden();
    void ASecondCopyBringsForwardTheWindowInUse_data();
    void ASecondCopyBringsForwardTheWindowInUse();
    void CloseRequestsWhileClosingDestroyOnce_data();
    void CloseRequestsWhileClosingDestroyOnce();
    void Links_data();
    void Links();
    void PicturesBesideThePageAreShown();
    void ProgramHelpPageHasItsPicturesAndAnchors();
};

void tst_HelpWindow::HelpButtonHidesTheMainWindowAndOpensHelp() {
    Application app;
    frmWeb* web = app.ClickHelp();
    QVERIFY(web);
    QVERIFY(app.window.isHidden());
    QVERIFY(web->isVisible());
    QVERIFY(web->isWindow());
    QVERIFY(!web->parentWidget());  // its own window on the task bar, owned by no other
    QCOMPARE(web->windowTitle(), QStringLiteral("   El Santo Dorozav - Introducción y Ayuda"));
    QCOMPARE(web->HelpFolder(), app.folder.path() + QStringLiteral("/Help/"));
}

// Each row lays out the Help folder and names the page that must be chosen; "shown" says
// whether it is there to show or the not-found page stands in for it.
void tst_HelpWindow::ControlsStackFromTheTop() {
    Application app;
    frmWeb* web = app.ClickHelp();
    QVERIFY(web);
    const WebControls& w = web->Controls();
    // The layout's rows, the top of the stack first: the page over the borders it overlaps,
    // the title text and the frame pictures over the title strip.
    const QList<QWidget*> fromTheTop = {w.wbRosario, w.lblTitulo, w.Image3, w.Image1,
                                        w.imgCerrar, w.imgMin,    w.imgMax, w.imgControl,
                                        w.imgTitulo, w.Image2};
    QList<QWidget*> stacked;
    for (QObject* child : web->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            stacked.prepend(widget);  // children are kept bottom first
    QCOMPARE(stacked, fromTheTop);
}

void tst_HelpWindow::PageChoice_data() {
    QTest::addColumn<QStringList>("files");  // names; a trailing "/" makes a folder
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("shown");

    QTest::newRow(".htm only") << QStringList{"orvalen.htm"} << "orvalen.htm" << true;
    QTest::newRow(".html only") << QStringList{"orvalen.html"} << "orvalen.html" << true;
    QTest::newRow("both: .htm wins")
        << QStringList{"orvalen.htm", "orvalen.html"} << "orvalen.htm" << true;
    QTest::newRow("neither: .html, not found") << QStringList{} << "orvalen.html" << false;
    QTest::newRow("no Help folder at all") << QStringList{"-"} << "orvalen.html" << false;
    QTest::newRow("a folder named orvalen.htm")
        << QStringList{"orvalen.htm/", "orvalen.html"} << "orvalen.html" << true;
    QTest::newRow("a folder named orvalen.htm and no .html")
        << QStringList{"orvalen.htm/"} << "orvalen.html" << false;
    // On Linux a hidden file is one whose name starts with a dot.
    QTest::newRow("a hidden .htm is not the page")
        << QStringList{".orvalen.htm", "orvalen.html"} << "orvalen.html" << true;
    QTest::newRow("a link named orvalen.htm to a missing file")
        << QStringList{"orvalen.htm@", "orvalen.html"} << "orvalen.html" << true;
    QTest::newRow("a folder named orvalen.html")
        << QStringList{"orvalen.html/"} << "orvalen.html" << false;
}

void tst_HelpWindow::PageChoice() {
    QFETCH(QStringList, files);
    QFETCH(QString, page);
    QFETCH(bool, shown);

    Application app;
    if (files != QStringList{"-"})
        QDir(app.folder.path()).mkpath(QStringLiteral("Help"));
    for (const QString& name : files) {
        if (name == QLatin1String("-"))
            continue;
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(app.folder.path()).mkpath("Help/" + name));
        } else if (name.endsWith(QLatin1Char('@'))) {
            QVERIFY(QFile::link(app.HelpPath(QStringLiteral("nowhere.htm")),
                                app.HelpPath(name.chopped(1))));
        } else {
            app.WriteHelp(name, Application::Page("<p>Página " + name.toUtf8() + "</p>"));
        }
    }

    frmWeb* web = app.ClickHelp();
    const QString expected = app.HelpPath(page);
    QCOMPARE(web->HelpPage(), expected);
    HelpBrowser* browser = web->Controls().wbRosario;
    if (shown) {
        QCOMPARE(browser->PageShown(), expected);
        QCOMPARE(browser->document()->toPlainText().trimmed(), "Página " + page);
    } else {
        QCOMPARE(browser->PageShown(), QString());
        QCOMPARE(browser->PageNotFound(), expected);
        const QString text = browser->document()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("No se encuentra la página de ayuda")));
        QVERIFY(text.contains(expected));
    }
    QVERIFY(app.platform.messages.shown.isEmpty());
}

void tst_HelpWindow::TitleCarriesTheDateOfEachOpening() {
    Application app;
    const QDate firstDay(2027, 2, 14), nextDay(2027, 2, 15);
    // Each day in the long date format of the system's language.
    auto longDate = [](const QDate& day) {
        return QLocale::system().toString(day, QLocale::LongFormat);
    };
    auto title = [&longDate](const QDate& day) {
        return QStringLiteral(" El Santo Zidedivev y Santo Dorozav - Ayuda  (") + longDate(day) +
               QStringLiteral(")");
    };

    app.platform.clock.now = QDateTime(firstDay, QTime(23, 59));
    QPointer<frmWeb> first = app.ClickHelp();
    QCOMPARE(first->Controls().lblTitulo->text(), title(firstDay));
    QCOMPARE(first->HelpDate(), longDate(firstDay));

    first->close();
    RunDeferredDeletes();
    QVERIFY(first.isNull());

    app.platform.clock.now = QDateTime(nextDay, QTime(0, 1));
    frmWeb* second = app.ClickHelp();
    QCOMPARE(second->Controls().lblTitulo->text(), title(nextDay));
}

// Help opened while idle or paused; closed with the close picture or by a close request of
// the window system. The main window comes back as it was, and the prayer goes on from there.
void tst_HelpWindow::ClosingShowsTheMainWindowAsItWasLeft_data() {
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("route");
    for (bool paused : {false, true})
        for (const char* route : {"picture", "request"})
            QTest::addRow("%s, %s", paused ? "paused" : "idle", route)
                << paused << QString::fromLatin1(route);
}

void tst_HelpWindow::ClosingShowsTheMainWindowAsItWasLeft() {
    QFETCH(bool, paused);
    QFETCH(QString, route);

    Application app;
    if (paused) {
        app.window.Sequence().cmdComenzar_Click();
        app.platform.sound.Finish(app.state.SoundDevice);
        app.window.Sequence().Timer1_Timer();  // on to the second sound
        QTest::mouseClick(app.c.cmdPausa, Qt::LeftButton);
    }
    const QString buttons = app.Buttons();
    const QString pausePicture = FileOf(app.c.cmdPausa);
    const qint16 stepIndex = app.state.StepIndex;
    const QStringList played = app.platform.sound.played;
    QCOMPARE(app.state.Paused, paused);

    QPointer<frmWeb> web = app.ClickHelp();
    QVERIFY(app.window.isHidden());
    if (route == QLatin1String("picture"))
        QTest::mouseClick(web->Controls().imgCerrar, Qt::LeftButton);
    else
        QVERIFY(web->close());
    RunDeferredDeletes();

    QVERIFY(web.isNull());
    QVERIFY(app.window.Help().Window() == nullptr);
    QVERIFY(app.window.isVisible());
    QCOMPARE(app.state.Paused, paused);
    QCOMPARE(app.state.Running, paused);
    QCOMPARE(app.state.StepIndex, stepIndex);
    QCOMPARE(app.Buttons(), buttons);
    QCOMPARE(FileOf(app.c.cmdPausa), pausePicture);
    QCOMPARE(app.platform.sound.played, played);
    QVERIFY(!app.platform.process.Ended());

    // The prayer goes on from where it was left.
    if (paused) {
        QTest::mouseClick(app.c.cmdPausa, Qt::LeftButton);
        QCOMPARE(app.platform.sound.played, played + QStringList{"2024.wav"});
    } else {
        QTest::mouseClick(app.c.cmdComenzar, Qt::LeftButton);
        QCOMPARE(app.platform.sound.played, QStringList{"2023.wav"});
    }
}

void tst_HelpWindow::MinimisingHelpKeepsTheMainWindowHidden() {
    Application app;
    QPointer<frmWeb> web = app.ClickHelp();
    QTest::mouseClick(web->Controls().imgMin, Qt::LeftButton);
    QVERIFY(web->isMinimized());
    QVERIFY(app.window.isHidden());

    // Restored by the window system, then closed: only now the main window returns.
    web->showNormal();
    QVERIFY(app.window.isHidden());
    QTest::mouseClick(web->Controls().imgCerrar, Qt::LeftButton);
    RunDeferredDeletes();
    QVERIFY(web.isNull());
    QVERIFY(app.window.isVisible());
}

// What a second copy's request brings forward, whatever other window of the program is on
// screen (made after the help window, or active): the main window, or the help window while
// it is open, restored and active; the main window stays hidden behind open help.
void tst_HelpWindow::ASecondCopyBringsForwardTheWindowInUse_data() {
    QTest::addColumn<QString>("help");
    QTest::newRow("no help, main window minimised") << "none";
    QTest::newRow("help open") << "open";
    QTest::newRow("help minimised") << "minimised";
    QTest::newRow("help closed, not yet destroyed") << "closing";
}

void tst_HelpWindow::ASecondCopyBringsForwardTheWindowInUse() {
    QFETCH(QString, help);
    Application app;
    QPointer<frmWeb> web;
    if (help != "none")
        web = app.ClickHelp();
    if (help == "closing")
        web->CloseHelp();
    QWidget others[2];
    for (QWidget& other : others) {
        other.setWindowTitle(QStringLiteral("Orvalen"));
        other.show();
    }
    others[1].activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&others[1]));
    if (help == "none")
        app.window.showMinimized();
    if (help == "minimised")
        QTest::mouseClick(web->Controls().imgMin, Qt::LeftButton);
    QCOMPARE(QApplication::activeWindow(), &others[1]);

    app.window.Help().BringForward();

    QWidget* expected =
        help == "open" || help == "minimised" ? static_cast<QWidget*>(web.data()) : &app.window;
    QVERIFY(QTest::qWaitForWindowActive(expected));
    QCOMPARE(QApplication::activeWindow(), expected);
    QVERIFY(expected->isVisible());
    QVERIFY(!expected->isMinimized());
    QCOMPARE(app.window.isHidden(), expected != &app.window);
    for (const QWidget& other : others)
        QVERIFY(!other.isActiveWindow());
}

// A second close request, whether it comes after the first or while the first one's
// CloseHelp is still showing the main window, destroys the window once and shows the main
// window once.
void tst_HelpWindow::CloseRequestsWhileClosingDestroyOnce_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");  // "after" or "inside"
    for (const char* first : {"picture", "request"})
        for (const char* second : {"after", "inside"})
            QTest::addRow("%s, a request %s", first, second)
                << QString::fromLatin1(first) << QString::fromLatin1(second);
}

// Counts the main window's showings; on the first one it can ask the help window to close
// again, which is a close request arriving while CloseHelp runs.
class ShowWatcher : public QObject {
  public:
    int shows = 0;
    QPointer<QWidget> closeOnShow;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shows;
            if (closeOnShow)
                closeOnShow->close();
        }
        return false;
    }
};

void tst_HelpWindow::CloseRequestsWhileClosingDestroyOnce() {
    QFETCH(QString, first);
    QFETCH(QString, second);

    Application app;
    QPointer<frmWeb> web = app.ClickHelp();
    int destroyed = 0;
    QObject::connect(web.data(), &QObject::destroyed, [&destroyed] { ++destroyed; });
    ShowWatcher watcher;
    app.window.installEventFilter(&watcher);
    if (second == QLatin1String("inside"))
        watcher.closeOnShow = web.data();

    if (first == QLatin1String("picture"))
        QTest::mouseClick(web->Controls().imgCerrar, Qt::LeftButton);
    else
        web->close();
    if (second == QLatin1String("after") && web)
        web->close();
    RunDeferredDeletes();

    QVERIFY(web.isNull());
    QCOMPARE(destroyed, 1);
    QCOMPARE(watcher.shows, 1);
    QVERIFY(app.window.isVisible());
    app.window.removeEventFilter(&watcher);
}

// The page's links: to the web and to mail in the desktop's programs, local ones inside,
// others nowhere.
void tst_HelpWindow::Links_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opensOutside");  // empty: nothing opened outside
    QTest::addColumn<QString>("pageAfter");     // the page then shown, or "not found"

    QTest::newRow("http") << "web"
                          << "http://example.org/rosario"
                          << "orvalen.htm";
    QTest::newRow("https") << "secure"
                           << "https://example.org/via"
                           << "orvalen.htm";
    QTest::newRow("mailto") << "mail"
                            << "mailto:ayuda@example.org"
                            << "orvalen.htm";
    QTest::newRow("local page") << "second"
                                << ""
                                << "segunda.htm";
    QTest::newRow("local page that is missing") << "missing"
                                                << ""
                                                << "not found";
    QTest::newRow("anchor in the page") << "anchor"
                                        << ""
                                        << "orvalen.htm";
    QTest::newRow("another scheme") << "ftp"
                                    << ""
                                    << "orvalen.htm";
}

void tst_HelpWindow::Links() {
    QFETCH(QString, link);
    QFETCH(QString, opensOutside);
    QFETCH(QString, pageAfter);

    Application app;
    app.WriteHelp(QStringLiteral("orvalen.htm"),
                  Application::Page("<p><a href=\"http://example.org/rosario\">web</a></p>"
                                    "<p><a href=\"https://example.org/via\">secure</a></p>"
                                    "<p><a href=\"mailto:ayuda@example.org\">mail</a></p>"
                                    "<p><a href=\"segunda.htm\">second</a></p>"
                                    "<p><a href=\"falta.htm\">missing</a></p>"
                                    "<p><a href=\"ftp://example.org/x\">ftp</a></p>"
                                    "<p><a href=\"#abajo\">anchor</a></p>" +
                                    QByteArray("<p>texto</p>").repeated(80) +
                                    "<p><a name=\"abajo\"></a>Abajo</p>" +
                                    QByteArray("<p>texto</p>").repeated(80)));
    app.WriteHelp(QStringLiteral("segunda.htm"), Application::Page("<p>Segunda página</p>"));
    DesktopOpener opener;
    for (const char* scheme : {"http", "https", "mailto", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opener, "Open");

    frmWeb* web = app.ClickHelp();
    HelpBrowser* browser = web->Controls().wbRosario;
    QVERIFY(QTest::qWaitForWindowExposed(web));
    const int scrolledBefore = browser->verticalScrollBar()->value();
    ClickLink(browser, link);
    for (const char* scheme : {"http", "https", "mailto", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    QCOMPARE(opener.opened,
             opensOutside.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opensOutside)});
    if (pageAfter == QLatin1String("not found")) {
        QCOMPARE(browser->PageShown(), QString());
        QCOMPARE(browser->PageNotFound(), app.HelpPath(QStringLiteral("falta.htm")));
    } else {
        QCOMPARE(browser->PageShown(), app.HelpPath(pageAfter));
    }
    if (link == QLatin1String("anchor"))
        QVERIFY(browser->verticalScrollBar()->value() > scrolledBefore);
}

void tst_HelpWindow::PicturesBesideThePageAreShown() {
    Application app;
    QImage picture(24, 12, QImage::Format_RGB32);
    picture.fill(QColor(204, 168, 82));
    QDir(app.folder.path()).mkpath(QStringLiteral("Help"));
    QVERIFY(picture.save(app.HelpPath(QStringLiteral("boton.png")), "PNG"));
    app.WriteHelp(QStringLiteral("orvalen.htm"),
                  Application::Page("<p><img src=\"boton.png\"> Comenzar</p>"));

    frmWeb* web = app.ClickHelp();
    HelpBrowser* browser = web->Controls().wbRosario;
    const QVariant loaded =
        browser->document()->resource(QTextDocument::ImageResource, QUrl("boton.png"));
    QVERIFY(loaded.isValid());
    // The document keeps what it loaded as a pixmap, an image or the file's bytes.
    QImage shown;
    if (loaded.userType() == QMetaType::QPixmap)
        shown = loaded.value<QPixmap>().toImage();
    else if (loaded.userType() == QMetaType::QImage)
        shown = loaded.value<QImage>();
    else
        shown = QImage::fromData(loaded.toByteArray());
    QCOMPARE(shown.size(), QSize(24, 12));
    QCOMPARE(shown.pixelColor(3, 3), QColor(204, 168, 82));
}

// The program's own page, as built into the build tree's Help folder: every picture it
// shows is beside it and loads, and every link inside the page leads to an anchor it has.
void tst_HelpWindow::ProgramHelpPageHasItsPicturesAndAnchors() {
    const QString helpFolder = QStringLiteral(ORVALEN_HELP_FOLDER);
    QVERIFY2(QFileInfo(helpFolder + "/orvalen.htm").isFile(), qPrintable(helpFolder));
    HelpBrowser browser;
    browser.resize(773, 537);
    browser.Navigate(helpFolder + "/orvalen.htm");
    QCOMPARE(browser.PageShown(), QFileInfo(helpFolder + "/orvalen.htm").absoluteFilePath());

    QStringList pictures, links, anchors;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                pictures << format.toImageFormat().name();
            if (format.isAnchor()) {
                if (!format.anchorHref().isEmpty())
                    links << format.anchorHref();
                anchors << format.anchorNames();
            }
        }
    QVERIFY(pictures.size() >= 5);
    for (const QString& name : pictures) {
        QVERIFY2(QFileInfo(helpFolder + "/" + name).isFile(), qPrintable(name));
        const QVariant picture =
            browser.loadResource(QTextDocument::ImageResource, browser.source().resolved(name));
        QVERIFY2(!QImage::fromData(picture.toByteArray()).isNull(), qPrintable(name));
    }
    QVERIFY(!links.isEmpty());
    for (const QString& link : links) {
        QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link));
        QVERIFY2(anchors.contains(link.mid(1)), qPrintable(link));
    }
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_HelpWindow.moc"
