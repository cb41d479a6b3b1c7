// The main window as it is built, before its load: every control at its twip place in its
// container and in its stacking order, the window's size and frame, the day letters, the
// fonts and colours, and the embedded skin pictures. Where a look matters on screen, the
// window is rendered and its pixels are read.
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "controls/Skin.h"
#include "controls/Twips.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

namespace {

// The colour expected wherever only the window's own background shows; pixels are compared with it
// exactly, and its lightness, (88 + 151) / 2 or about 119, is the line between dark and light in
// the etching tests.
const QColor Panel(88, 124, 151);

// Lightness on a 0..255 scale, to compare a pixel with the panel around it.
int Lightness(QRgb pixel) {
    // QColor::lightness is the HSL lightness, the mean of the largest and smallest channel, so the
    // panel's (88, 124, 151) gives about 119; the pixel's alpha plays no part.
    return QColor(pixel).lightness();
}

QString DayName(const char* prefix, int index) {
    // Builds the keys used both in controls_ and as data tags, so "Option1" and 3 give
    // "Option1(3)"; the tables below must spell indexed controls in exactly this form or Control()
    // stops the run.
    return QStringLiteral("%1(%2)").arg(QLatin1String(prefix)).arg(index);
}

}  // namespace

// One window is built for the whole run and the tests only read it, through controls_ by name and
// through a single grab shared by every test that reads pixels.
class tst_MainLayout : public QObject {
    Q_OBJECT

  private slots:
    // Builds the window and fills controls_; every other test depends on this having run, because
    // Control() and Screen() read only what it leaves behind.
    void initTestCase();
    // Destroys the window first, then the doubles whose services it was built with.
    void cleanupTestCase();

    void PlaceAndContainer_data();
    void PlaceAndContainer();
    void StackingFromTheTop_data();
    void StackingFromTheTop();
    void WindowIsBorderless800By571();
    void FramePiecesCoverTheWindowEdges_data();
    void FramePiecesCoverTheWindowEdges();
    void DayLettersAndTooltips_data();
    void DayLettersAndTooltips();
    void DayLettersReadTopToBottom();
    void TimerTicksEveryHalfSecond();
    void Fonts_data();
    void Fonts();
    void Colours_data();
    void Colours();
    void PanelShowsOnScreen();
    void TitleTextLiesOnTheStrip();
    void FramesAreEtched_data();
    void FramesAreEtched();
    void OnlyTheDayFrameHasACaption_data();
    void OnlyTheDayFrameHasACaption();
    void SkinPictures_data();
    void SkinPictures();
    void DesignTimePictures_data();
    void DesignTimePictures();
    void OptionPictures_data();
    void OptionPictures();
    void ProgramIconAtTheIconThemesSizes();
    void CursorIsTheIconOverTheBackgroundOnly();

  private:
    // Looks a control up by its table name; an unknown name ends the whole run instead of failing
    // one row.
    QWidget* Control(const QString& name) const;
    // Returns the cached grab of the window, making it on the first call.
    QImage Screen();

    // Owns the test doubles; its services are handed to the window's constructor.
    std::unique_ptr<doubles::TestServices> platform_;
    std::unique_ptr<frmTembal> window_;
    // Maps the names used in the data tables to the widgets from MainControls, the window itself
    // included under "window".
    QHash<QString, QWidget*> controls_;
    // Null until Screen() first renders the window.
    QImage screen_;
};

void tst_MainLayout::initTestCase() {
    platform_ = std::make_unique<doubles::TestServices>();
    // The window is never shown; grab() renders it off screen, so the pixel tests see the layout
    // as built.
    window_ = std::make_unique<frmTembal>(platform_->services);
    MainControls& c = window_->Controls();
    controls_ = {
        {QStringLiteral("window"), c.window},
        {QStringLiteral("fraTexto"), c.fraTexto},
        {QStringLiteral("txtTexto"), c.txtTexto},
        {QStringLiteral("fraFunci"), c.fraFunci},
        {QStringLiteral("cmdSalir"), c.cmdSalir},
        {QStringLiteral("cmdInfo"), c.cmdInfo},
        {QStringLiteral("cmdFin"), c.cmdFin},
        {QStringLiteral("cmdPausa"), c.cmdPausa},
        {QStringLiteral("cmdComenzar"), c.cmdComenzar},
        {QStringLiteral("fraImagen"), c.fraImagen},
        {QStringLiteral("lblImagen"), c.lblImagen},
        {QStringLiteral("imgImagen"), c.imgImagen},
        {QStringLiteral("FraDias"), c.FraDias},
        {QStringLiteral("Image1"), c.Image1},
        {QStringLiteral("imgBrillo"), c.imgBrillo},
        {QStringLiteral("imgRos"), c.imgRos},
        {QStringLiteral("lblTitulo"), c.lblTitulo},
        {QStringLiteral("imgMax"), c.imgMax},
        {QStringLiteral("lblRitmo"), c.lblRitmo},
        {QStringLiteral("imgMin"), c.imgMin},
        {QStringLiteral("imgCerrar"), c.imgCerrar},
        {QStringLiteral("imgControl"), c.imgControl},
        {QStringLiteral("Image3"), c.Image3},
        {QStringLiteral("imgTitulo"), c.imgTitulo},
        {QStringLiteral("Image2"), c.Image2},
    };
    // Indexed controls go in under names made by DayName, such as "optTembal(1)" and "lblDS(6)",
    // so the tables can name them like any other control.
    for (int i = 0; i < 2; ++i)
        controls_.insert(DayName("optTembal", i), c.optTembal[i]);
    for (int d = 0; d < 7; ++d) {
        controls_.insert(DayName("Option1", d), c.Option1[d]);
        controls_.insert(DayName("lblDS", d), c.lblDS[d]);
    }
    // Any control MainControls left unset fails here with its name, before a later test would
    // dereference it.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it)
        QVERIFY2(it.value() != nullptr, qPrintable(it.key()));
}

void tst_MainLayout::cleanupTestCase() {
    window_.reset();
    platform_.reset();
}

QWidget* tst_MainLayout::Control(const QString& name) const {
    QWidget* widget = controls_.value(name);
    // qFatal aborts rather than failing the row, so a misspelt name in a table cannot pass for a
    // misplaced control.
    if (!widget)
        qFatal("no control named %s", qPrintable(name));
    return widget;
}

// The window as drawn, rendered once and shared by the tests that read pixels.
QImage tst_MainLayout::Screen() {
    // Rendered once; later calls reuse the image, so every pixel test reads the same frame.
    if (screen_.isNull())
        screen_ = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return screen_;
}

void tst_MainLayout::PlaceAndContainer_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    struct Row {
        const char* control;
        const char* container;
        int left, top, width, height;
    };
    // Each row is in twips inside the named container; dividing by 15 gives pixels, so
    // optTembal(1) at 3480, 7800, 2865, 405 lies at 232, 520 and is 191 by 27 pixels.
    const Row rows[] = {
        {"optTembal(1)", "window", 3480, 7800, 2865, 405},
        {"optTembal(0)", "window", 420, 7800, 2865, 405},
        {"fraTexto", "window", 300, 360, 6195, 7275},
        {"txtTexto", "fraTexto", 120, 240, 5955, 6915},
        {"fraFunci", "window", 6600, 360, 675, 2985},
        {"cmdSalir", "fraFunci", 120, 2310, 450, 450},
        {"cmdInfo", "fraFunci", 120, 1800, 450, 450},
        {"cmdFin", "fraFunci", 120, 1290, 450, 450},
        {"cmdPausa", "fraFunci", 120, 780, 450, 450},
        {"cmdComenzar", "fraFunci", 120, 240, 450, 450},
        {"fraImagen", "window", 7320, 360, 4305, 6195},
        {"lblImagen", "fraImagen", 120, 5640, 4095, 435},
        {"imgImagen", "fraImagen", 120, 240, 4065, 5295},
        {"FraDias", "window", 6600, 3540, 615, 2325},
        {"Option1(0)", "FraDias", 120, 300, 195, 210},
        {"Option1(1)", "FraDias", 120, 540, 195, 195},
        {"Option1(2)", "FraDias", 120, 780, 195, 210},
        {"Option1(3)", "FraDias", 120, 1050, 195, 210},
        {"Option1(4)", "FraDias", 120, 1320, 195, 210},
        {"Option1(5)", "FraDias", 120, 1560, 195, 210},
        {"Option1(6)", "FraDias", 120, 1830, 195, 210},
        {"lblDS(0)", "FraDias", 360, 270, 165, 225},
        {"lblDS(1)", "FraDias", 360, 525, 165, 225},
        {"lblDS(2)", "FraDias", 360, 795, 165, 225},
        {"lblDS(3)", "FraDias", 360, 1050, 165, 225},
        {"lblDS(4)", "FraDias", 360, 1305, 165, 225},
        {"lblDS(5)", "FraDias", 360, 1575, 165, 225},
        {"lblDS(6)", "FraDias", 345, 1830, 165, 225},
        {"Image1", "window", 0, 300, 210, 8280},
        {"imgBrillo", "window", 10080, 6780, 135, 135},
        {"imgRos", "window", 6660, 6660, 5025, 1575},
        {"lblTitulo", "window", 330, 30, 7185, 255},
        {"lblRitmo", "window", 7650, 30, 3300, 255},
        {"imgMax", "window", 11400, 30, 255, 255},
        {"imgMin", "window", 11100, 30, 255, 255},
        {"imgCerrar", "window", 11700, 30, 255, 255},
        {"imgControl", "window", 30, 30, 210, 210},
        {"Image3", "window", 11760, 300, 240, 8280},
        {"imgTitulo", "window", -30, 0, 12000, 315},
        {"Image2", "window", 0, 8340, 11775, 225},
    };
    // The control's name doubles as the data tag, so a failure names the control.
    for (const Row& r : rows)
        QTest::newRow(r.control) << QString::fromLatin1(r.control)
                                 << QString::fromLatin1(r.container) << r.left << r.top << r.width
                                 << r.height;
}

void tst_MainLayout::PlaceAndContainer() {
    QFETCH(QString, control);
    QFETCH(QString, container);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QWidget* widget = Control(control);
    // The parent must be the named container, since the place is read relative to it.
    QCOMPARE(widget->parentWidget(), Control(container));
    // Twips::Of reports the widget's place in twips; the pixel geometry is checked as well, so
    // both views must agree.
    const Twips::Rect place = Twips::Of(widget);
    QCOMPARE(place.left, left);
    QCOMPARE(place.top, top);
    QCOMPARE(place.width, width);
    // For example fraTexto at 300, 360, 6195, 7275 twips must have the geometry 20, 24, 413, 485;
    // every row here divides by 15 exactly, so qRound only matters for new rows.
    QCOMPARE(place.height, height);
    // The pixels are the twips at 15 per pixel, rounded.
    QCOMPARE(widget->geometry(), QRect(qRound(left / 15.0), qRound(top / 15.0),
                                       qRound(width / 15.0), qRound(height / 15.0)));
}

void tst_MainLayout::StackingFromTheTop_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("order");
    // The layout's rows, the top of the stack first: the marker over the rosary picture, the
    // title text and the frame pictures over the title strip. The layout's cmdPlay, never
    // shown, is not made: no stray control lies in the window for the keyboard or a screen
    // reader to find. Our pace of speech, hidden until the person changes it, lies with the
    // title text over the title strip.
    QTest::newRow("window") << QStringLiteral("window")
                            << QStringList{"optTembal(1)", "optTembal(0)", "fraTexto",
                                           "fraFunci",     "fraImagen",    "FraDias",
                                           "Image1",       "imgBrillo",    "imgRos",
                                           "lblRitmo",     "lblTitulo",    "imgMax",
                                           "imgMin",       "imgCerrar",    "imgControl",
                                           "Image3",       "imgTitulo",    "Image2"};
    // Single-child frames still get a row, so an extra child in them fails the compare.
    QTest::newRow("fraTexto") << QStringLiteral("fraTexto") << QStringList{"txtTexto"};
    QTest::newRow("fraFunci") << QStringLiteral("fraFunci")
                              << QStringList{"cmdSalir", "cmdInfo", "cmdFin", "cmdPausa",
                                             "cmdComenzar"};
    QTest::newRow("fraImagen") << QStringLiteral("fraImagen")
                               << QStringList{"lblImagen", "imgImagen"};
    // All seven options come before all seven letters, so from the top Option1(0) is first and
    // lblDS(6) is last, every letter lying under every option.
    QStringList days;
    for (int d = 0; d < 7; ++d)
        days << DayName("Option1", d);
    for (int d = 0; d < 7; ++d)
        days << DayName("lblDS", d);
    QTest::newRow("FraDias") << QStringLiteral("FraDias") << days;
}

void tst_MainLayout::StackingFromTheTop() {
    QFETCH(QString, container);
    QFETCH(QStringList, order);
    // A widget's children are kept in stacking order, the bottom one first.
    QStringList stacked;
    // children() also holds non-widgets, such as the window's timer, which the cast drops.
    for (QObject* child : Control(container)->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        // key() returns an empty string for a widget missing from controls_, which the next step
        // turns into a readable marker.
        const QString name = controls_.key(widget);
        // Prepending reverses Qt's bottom-first order into the top-first order of the table; an
        // unknown child shows up as "<unnamed ClassName>" in the failure message.
        stacked.prepend(name.isEmpty() ? QStringLiteral("<unnamed %1>")
                                             .arg(QLatin1String(widget->metaObject()->className()))
                                       : name);
    }
    QCOMPARE(stacked, order);
}

void tst_MainLayout::WindowIsBorderless800By571() {
    // Equal minimum and maximum sizes hold the window at one size.
    QCOMPARE(window_->size(), QSize(800, 571));
    QCOMPARE(window_->minimumSize(), QSize(800, 571));
    QCOMPARE(window_->maximumSize(), QSize(800, 571));
    // 12000 and 8565 twips at 15 per pixel are the 800 and 571 pixels checked above.
    QCOMPARE(Twips::Of(window_.get()).width, 12000);
    QCOMPARE(Twips::Of(window_.get()).height, 8565);
    QVERIFY(window_->isWindow());
    // No system frame is drawn; the picture boxes checked below form the window's edges.
    QVERIFY(window_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Santo Dorozav"));
}

void tst_MainLayout::FramePiecesCoverTheWindowEdges_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QRect>("pixels");
    // The last pixel of each piece is drawn and the first pixel beyond it, where nothing
    // else lies, shows the panel.
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // imgTitulo at -30, 0, 12000, 315 twips gives -2, 0, 800, 21 pixels; row 20 is its last and
    // row 21 the first below it.
    QTest::newRow("title strip, y 0 to 20") << QStringLiteral("imgTitulo") << QRect(-2, 0, 800, 21)
                                            << QPoint(400, 20) << QPoint(400, 21);
    // Image1 covers x 0 to 13, so x 13 must be drawn and x 14 must show the panel.
    QTest::newRow("left border, x 0 to 13 from y 20")
        << QStringLiteral("Image1") << QRect(0, 20, 14, 552) << QPoint(13, 300) << QPoint(14, 300);
    // Image3 starts at x 784, so here inside is its first column and outside is x 783, just left
    // of it.
    QTest::newRow("right border, x 784 to 799")
        << QStringLiteral("Image3") << QRect(784, 20, 16, 552) << QPoint(784, 300)
        << QPoint(783, 300);
    // Image2 starts at y 556, so the inside point is its first row and the outside point the row
    // above it.
    QTest::newRow("bottom border from y 556") << QStringLiteral("Image2") << QRect(0, 556, 785, 15)
                                              << QPoint(300, 556) << QPoint(300, 555);
}

void tst_MainLayout::FramePiecesCoverTheWindowEdges() {
    QFETCH(QString, piece);
    QFETCH(QRect, pixels);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    // The geometry is checked first, so the probe points are known to lie at the piece's edge.
    QCOMPARE(Control(piece)->geometry(), pixels);
    const QImage screen = Screen();
    // Outside must be exactly the panel; inside may be any colour but the panel.
    QCOMPARE(QColor(screen.pixel(outside)), Panel);
    QVERIFY2(
        QColor(screen.pixel(inside)) != Panel,
        qPrintable(
            QStringLiteral("the edge at %1,%2 shows the panel").arg(inside.x()).arg(inside.y())));
}

void tst_MainLayout::DayLettersAndTooltips_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("Sunday") << 0 << QStringLiteral("D") << QStringLiteral("Domingo");
    QTest::newRow("Monday") << 1 << QStringLiteral("L") << QStringLiteral("Lunes");
    QTest::newRow("Tuesday") << 2 << QStringLiteral("M") << QStringLiteral("Martes");
    QTest::newRow("Wednesday is X") << 3 << QStringLiteral("X") << QStringLiteral("Mi\u00e9rcoles");
    QTest::newRow("Thursday") << 4 << QStringLiteral("J") << QStringLiteral("Jueves");
    QTest::newRow("Friday") << 5 << QStringLiteral("V") << QStringLiteral("Viernes");
    QTest::newRow("Saturday") << 6 << QStringLiteral("S") << QStringLiteral("S\u00e1bado");
}

void tst_MainLayout::DayLettersAndTooltips() {
    QFETCH(int, day);
    QFETCH(QString, letter);
    QFETCH(QString, tooltip);
    MainControls& c = window_->Controls();
    // The letter is on the label beside the option, while the option carries only the tooltip.
    QCOMPARE(c.lblDS[day]->text(), letter);
    QCOMPARE(c.Option1[day]->toolTip(), tooltip);
    QCOMPARE(c.Option1[day]->text(), QString());  // no caption
    QVERIFY(!c.Option1[day]->isChecked());        // the load chooses the day
}

void tst_MainLayout::DayLettersReadTopToBottom() {
    // Copies the labels so they can be sorted without touching the window's list.
    QList<QLabel*> letters(window_->Controls().lblDS.begin(), window_->Controls().lblDS.end());
    // stable_sort keeps index order for labels on the same row; the places above put each letter
    // on its own y, from 18 for lblDS(0) to 122 for lblDS(6).
    std::stable_sort(letters.begin(), letters.end(),
                     [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    QString column;
    for (const QLabel* letter : letters)
        column += letter->text();
    // Reading by height must give the same letters as reading by index, so no two letters are
    // swapped on screen.
    QCOMPARE(column, QStringLiteral("DLMXJVS"));
}

void tst_MainLayout::TimerTicksEveryHalfSecond() {
    QTimer* timer = window_->Controls().Timer1;
    // 500 milliseconds, repeating.
    QCOMPARE(timer->interval(), 500);
    QVERIFY(!timer->isSingleShot());
    // Parented to the window, so it is destroyed with it; being no widget, the stacking test skips
    // it.
    QCOMPARE(timer->parent(), window_.get());
}

void tst_MainLayout::Fonts_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // 9.75 and 8.25 are quarter points, so QCOMPARE on pointSizeF needs no tolerance.
    QTest::newRow("window") << QStringLiteral("window") << 9.75 << true;
    QTest::newRow("FraDias caption, the window's font")
        << QStringLiteral("FraDias") << 9.75 << true;
    QTest::newRow("optTembal(0)") << QStringLiteral("optTembal(0)") << 8.25 << false;
    QTest::newRow("optTembal(1)") << QStringLiteral("optTembal(1)") << 8.25 << false;
    QTest::newRow("txtTexto") << QStringLiteral("txtTexto") << 12.0 << true;
    QTest::newRow("lblImagen") << QStringLiteral("lblImagen") << 8.25 << false;
    QTest::newRow("lblTitulo") << QStringLiteral("lblTitulo") << 9.75 << false;
    for (int d = 0; d < 7; ++d)
        QTest::newRow(qPrintable(DayName("lblDS", d))) << DayName("lblDS", d) << 9.75 << false;
}

void tst_MainLayout::Fonts() {
    QFETCH(QString, control);
    QFETCH(double, points);
    QFETCH(bool, bold);
    const QFont font = Control(control)->font();
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    // The family asked for; the next check reads the font actually matched.
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    // QFontInfo reports the font the system chose; where Arial is not installed, the
    // metric-compatible Liberation Sans is accepted.
    const QString resolved = QFontInfo(font).family();
    QVERIFY2(resolved == QLatin1String("Liberation Sans") || resolved == QLatin1String("Arial"),
             qPrintable(QStringLiteral("Arial resolves to %1").arg(resolved)));
    // The matched font must also be bold where asked, not just the request.
    QCOMPARE(QFontInfo(font).bold(), bold);
}

void tst_MainLayout::Colours_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("filled");
    // Roles are stored as ints because the column is typed int; Colours casts them back to
    // QPalette::ColorRole.
    const int window = QPalette::Window, text = QPalette::WindowText, base = QPalette::Base;
    QTest::newRow("window, panel") << QStringLiteral("window") << window << Panel << true;
    QTest::newRow("txtTexto, panel") << QStringLiteral("txtTexto") << base << Panel << true;
    // The four frames carry the panel colour in their palette but do not fill, so the window's
    // fill shows through them.
    for (const char* frame : {"fraTexto", "fraFunci", "fraImagen", "FraDias"})
        QTest::newRow(frame) << QString::fromLatin1(frame) << window << Panel << false;
    QTest::newRow("lblImagen") << QStringLiteral("lblImagen") << text << QColor(192, 192, 255)
                               << false;
    // Read from the application palette when the table is built, so the expected colour follows
    // the platform's Base colour.
    QTest::newRow("lblTitulo, the system window colour")
        << QStringLiteral("lblTitulo") << text << QApplication::palette().color(QPalette::Base)
        << false;
    for (int d = 0; d < 7; ++d) {
        QTest::newRow(qPrintable(DayName("lblDS", d)))
            << DayName("lblDS", d) << text << QColor(224, 224, 224) << false;
        // Each option fills its own background, unlike the letters beside it.
        QTest::newRow(qPrintable(DayName("Option1", d)))
            << DayName("Option1", d) << window << QColor(64, 124, 151) << true;
    }
}

void tst_MainLayout::Colours() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    QFETCH(bool, filled);
    QWidget* widget = Control(control);
    // Only the one role per row is compared; other roles are left to the platform.
    QCOMPARE(widget->palette().color(static_cast<QPalette::ColorRole>(role)), colour);
    // Labels and frames lie transparent on what is under them.
    QCOMPARE(widget->autoFillBackground(), filled);
}

void tst_MainLayout::PanelShowsOnScreen() {
    // Pixel 16, 300 lies past the left border, which ends at x 13, and before fraTexto, which
    // starts at x 20, so only the window's fill shows there.
    const QImage screen = Screen();
    // Between the left border and the text frame, and inside the empty text box.
    QCOMPARE(QColor(screen.pixel(16, 300)), Panel);
    // The centre is mapped into window coordinates because the grab is of the window, not of the
    // text box.
    const QWidget* text = window_->Controls().txtTexto;
    const QPoint middle = text->mapTo(window_.get(), text->rect().center());
    QCOMPARE(QColor(screen.pixel(middle)), Panel);
}

void tst_MainLayout::TitleTextLiesOnTheStrip() {
    // The strip holds nothing as light as the title text, so light pixels inside the
    // label's place are the text drawn over the strip.
    const QImage screen = Screen();
    // lblTitulo's parent is the window, so its geometry is already in the grab's coordinates.
    const QRect place = window_->Controls().lblTitulo->geometry();
    QCOMPARE(window_->Controls().lblTitulo->text(), QStringLiteral("El Santo Dorozav"));
    // The title text is drawn in the palette's Base colour; pixels within 30 of its lightness
    // count as text, so with a white Base (255) the bar is 225.
    const QColor textColour = QApplication::palette().color(QPalette::Base);
    int light = 0;
    // Both bounds are inclusive: QRect::right() and bottom() are the last pixels inside the label.
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (Lightness(screen.pixel(x, y)) >= textColour.lightness() - 30)
                ++light;
    // More than 30 such pixels are needed, so a blank label or one hidden under the strip fails.
    QVERIFY2(light > 30, qPrintable(QStringLiteral("%1 light pixels").arg(light)));
}

void tst_MainLayout::FramesAreEtched_data() {
    QTest::addColumn<QString>("frame");
    for (const char* frame : {"fraTexto", "fraFunci", "fraImagen", "FraDias"})
        QTest::newRow(frame) << QString::fromLatin1(frame);
}

void tst_MainLayout::FramesAreEtched() {
    QFETCH(QString, frame);
    const QImage screen = Screen();
    // Geometry is relative to the window, the frames' parent, matching the grab.
    const QRect place = Control(frame)->geometry();  // frames lie on the window
    const int middleY = place.center().y(), middleX = place.center().x();
    // Probes sit on the middle row and column, away from the corners and from FraDias's caption
    // along the top; each line is judged darker or lighter than the panel, not by an exact colour.
    const int panel = Panel.lightness();
    // Left and top edges: a dark line outside a light one; right and bottom edges: a
    // light line outside a dark one.
    QVERIFY(Lightness(screen.pixel(place.left(), middleY)) < panel);
    QVERIFY(Lightness(screen.pixel(place.left() + 1, middleY)) > panel);
    QVERIFY(Lightness(screen.pixel(place.right(), middleY)) > panel);
    QVERIFY(Lightness(screen.pixel(place.right() - 1, middleY)) < panel);
    QVERIFY(Lightness(screen.pixel(middleX, place.bottom())) > panel);
    QVERIFY(Lightness(screen.pixel(middleX, place.bottom() - 1)) < panel);
    // Outside the lines and just inside them, the panel.
    QCOMPARE(QColor(screen.pixel(place.left() - 1, middleY)), Panel);
    // The panel just outside the left line and two pixels in shows that the etching is two pixels
    // wide and nothing else is drawn there.
    QCOMPARE(QColor(screen.pixel(place.left() + 2, middleY)), Panel);
}

void tst_MainLayout::OnlyTheDayFrameHasACaption_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("caption");
    QTest::newRow("fraTexto") << QStringLiteral("fraTexto") << QString();
    QTest::newRow("fraFunci") << QStringLiteral("fraFunci") << QString();
    QTest::newRow("fraImagen") << QStringLiteral("fraImagen") << QString();
    QTest::newRow("FraDias") << QStringLiteral("FraDias")
                             << QStringLiteral("D\u00edas de la Semana");
}

void tst_MainLayout::OnlyTheDayFrameHasACaption() {
    QFETCH(QString, frame);
    QFETCH(QString, caption);
    auto* box = qobject_cast<QGroupBox*>(Control(frame));
    QVERIFY(box);
    // An empty title is expected for the three frames without captions.
    QCOMPARE(box->title(), caption);
    // The caption is drawn in dark text across the frame's top line, within the frame:
    // the frame is narrower than its caption, which is cut off short of the right edge.
    const QImage screen = Screen();
    const QRect place = box->geometry();
    // The caption is looked for only in a band one font line high at the frame's top.
    const int band = QFontMetrics(box->font()).height();
    // lastDarkX stays -1 when no dark pixel is found.
    int dark = 0, lastDarkX = -1;
    // Starting two pixels in from each side skips the etched lines at the left and right edges.
    for (int y = place.top(); y < place.top() + band; ++y)
        for (int x = place.left() + 2; x <= place.right() - 2; ++x)
            if (Lightness(screen.pixel(x, y)) < 40) {
                ++dark;
                lastDarkX = std::max(lastDarkX, x);
            }
    // A frame without a caption must have no dark pixel in the band at all.
    if (caption.isEmpty()) {
        QCOMPARE(dark, 0);
    } else {
        // More than 40 dark pixels shows that the caption is drawn, not just present as text.
        QVERIFY2(dark > 40, qPrintable(QStringLiteral("%1 dark pixels").arg(dark)));
        // FraDias is 615 twips, 41 pixels, wide, narrower than its caption at the window's font,
        // so the caption must be clipped.
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(caption) > place.width());
        // The clipped caption stops short of the last two columns, leaving the etched right edge
        // visible at the band's bottom row.
        QVERIFY(lastDarkX < place.right() - 1);
        // The right edge's light line still shows beside the cut-off caption.
        QVERIFY(Lightness(screen.pixel(place.right(), place.top() + band - 1)) > Panel.lightness());
    }
}

void tst_MainLayout::SkinPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // Each size is the picture's own size in pixels; the 30 by 30 buttons match the 450 twip cmd
    // controls and the 191 by 27 options match optTembal's 2865 by 405 twips.
    QTest::newRow("title strip") << QStringLiteral("title") << QSize(223, 21);
    QTest::newRow("side border") << QStringLiteral("side") << QSize(12, 330);
    QTest::newRow("bottom border") << QStringLiteral("bottom") << QSize(332, 12);
    QTest::newRow("minimise") << QStringLiteral("minimise") << QSize(17, 17);
    QTest::newRow("maximise") << QStringLiteral("maximise") << QSize(17, 17);
    QTest::newRow("close") << QStringLiteral("close") << QSize(17, 17);
    QTest::newRow("system menu") << QStringLiteral("systemmenu") << QSize(14, 14);
    for (const char* button : {"start", "pause", "finish", "help", "exit"})
        QTest::newRow(button) << QString::fromLatin1(button) << QSize(30, 30);
    QTest::newRow("rosary option") << QStringLiteral("rosary") << QSize(191, 27);
    QTest::newRow("stations option") << QStringLiteral("stations") << QSize(191, 27);
}

void tst_MainLayout::SkinPictures() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // The picture must be in the resources under :/skin/ by this exact name.
    QVERIFY(QFile::exists(QStringLiteral(":/skin/%1.png").arg(name)));
    // Skin::Picture is checked against the size above, whatever it loads from.
    const QImage picture = Skin::Picture(name);
    QCOMPARE(picture.size(), size);
    // Something is drawn on it: more than one colour.
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    // Distinct ARGB values are collected; the check asks for at least three, so a blank or
    // two-tone picture fails.
    QSet<QRgb> colours;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            colours.insert(pixels.pixel(x, y));
    // The @2x file is loaded by its path and must be exactly twice the size, so a 17 by 17 button
    // needs a 34 by 34 companion.
    QVERIFY2(colours.size() > 2, qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
    // For screens that Qt scales, the same picture drawn at twice its size.
    QCOMPARE(QImage(QStringLiteral(":/skin/%1@2x.png").arg(name)).size(), size * 2);
}

void tst_MainLayout::DesignTimePictures_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("picture");
    // Each picture box names the skin picture it was given; both side borders use "side".
    QTest::newRow("imgTitulo") << QStringLiteral("imgTitulo") << QStringLiteral("title");
    QTest::newRow("Image1") << QStringLiteral("Image1") << QStringLiteral("side");
    QTest::newRow("Image3") << QStringLiteral("Image3") << QStringLiteral("side");
    QTest::newRow("Image2") << QStringLiteral("Image2") << QStringLiteral("bottom");
    QTest::newRow("imgMin") << QStringLiteral("imgMin") << QStringLiteral("minimise");
    QTest::newRow("imgMax") << QStringLiteral("imgMax") << QStringLiteral("maximise");
    QTest::newRow("imgCerrar") << QStringLiteral("imgCerrar") << QStringLiteral("close");
    QTest::newRow("imgControl") << QStringLiteral("imgControl") << QStringLiteral("systemmenu");
    QTest::newRow("cmdComenzar") << QStringLiteral("cmdComenzar") << QStringLiteral("start");
    QTest::newRow("cmdPausa") << QStringLiteral("cmdPausa") << QStringLiteral("pause");
    QTest::newRow("cmdFin") << QStringLiteral("cmdFin") << QStringLiteral("finish");
    QTest::newRow("cmdInfo") << QStringLiteral("cmdInfo") << QStringLiteral("help");
    QTest::newRow("cmdSalir") << QStringLiteral("cmdSalir") << QStringLiteral("exit");
    // These three boxes are built empty and must hold no picture.
    QTest::newRow("imgImagen, none") << QStringLiteral("imgImagen") << QString();
    QTest::newRow("imgBrillo, none") << QStringLiteral("imgBrillo") << QString();
    QTest::newRow("imgRos, none") << QStringLiteral("imgRos") << QString();
}

void tst_MainLayout::DesignTimePictures() {
    QFETCH(QString, control);
    QFETCH(QString, picture);
    auto* box = qobject_cast<PictureBox*>(Control(control));
    QVERIFY(box);
    // PictureFile is the skin name, or empty for a box without a picture.
    QCOMPARE(box->PictureFile(), picture);
    if (picture.isEmpty()) {
        QVERIFY(box->Picture().isNull());
    } else {
        // QImage equality compares size, format and pixels, so the box holds the resource picture
        // at its own size and format.
        QCOMPARE(box->Picture(), QImage(QStringLiteral(":/skin/%1.png").arg(picture)));
    }
}

void tst_MainLayout::OptionPictures_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("picture");
    // Index 0 carries the stations picture and index 1 the rosary picture.
    QTest::newRow("0, the Way of the Cross") << 0 << QStringLiteral("stations");
    QTest::newRow("1, the Rosary") << 1 << QStringLiteral("rosary");
}

void tst_MainLayout::OptionPictures() {
    QFETCH(int, index);
    QFETCH(QString, picture);
    GraphicalOption* option = window_->Controls().optTembal[index];
    // The picture's 191 by 27 pixels fill the option's 2865 by 405 twips exactly.
    QCOMPARE(option->Picture().size(), QSize(191, 27));
    QCOMPARE(option->Picture(), QImage(QStringLiteral(":/skin/%1.png").arg(picture)));
    QCOMPARE(option->text(), QString());
    // Neither option is checked as built.
    QVERIFY(!option->isChecked());
    // The two options differ, so the person can tell the prayers apart.
    QVERIFY(window_->Controls().optTembal[0]->Picture() !=
            window_->Controls().optTembal[1]->Picture());
}

// The icon of the windows and of the desktop's menu: a tile with round corners, the gold
// cross in the middle.
void tst_MainLayout::ProgramIconAtTheIconThemesSizes() {
    // The icon's sizes come from Skin::ProgramIcon, however it builds them.
    const QIcon icon = Skin::ProgramIcon();
    QList<int> sides;
    // Every size the icon offers is checked, each must be square.
    for (const QSize& size : icon.availableSizes()) {
        QCOMPARE(size.width(), size.height());
        sides.append(size.width());
        const QImage picture = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), size);
        // The corner pixel must be fully transparent, as the round corners leave it.
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        const QRgb middle = picture.pixel(size.width() / 2, size.height() / 2);
        QCOMPARE(qAlpha(middle), 255);
        // At the centre, red must exceed blue by more than 60, as the gold cross gives, and the
        // pixel must be opaque.
        QVERIFY(qRed(middle) > qBlue(middle) + 60);
    }
    // Sorting makes the check independent of the order in which the icon lists its sizes; exactly
    // 48, 128 and 256 must be present.
    std::sort(sides.begin(), sides.end());
    QCOMPARE(sides, (QList<int>{48, 128, 256}));
}

void tst_MainLayout::CursorIsTheIconOverTheBackgroundOnly() {
    // Over the window's own background: a 32 x 32 colour picture, not a system cursor.
    const QCursor background = window_->cursor();
    // A BitmapCursor is one made from a picture rather than a system shape.
    QCOMPARE(background.shape(), Qt::BitmapCursor);
    const QImage picture = background.pixmap().toImage();
    // The device-independent size is 32 by 32 even where the pixmap has more device pixels on a
    // scaled screen.
    QCOMPARE(background.pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    QSet<QRgb> colours;
    // Only opaque pixels are counted; more than 8 colours rules out a two-colour cursor.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                colours.insert(picture.pixel(x, y));
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    // No child lies at 16, 300, so the window's own cursor applies at that point.
    QCOMPARE(window_->childAt(16, 300), nullptr);  // between the left border and the text
    // Over every control and what lies in the frames, the arrow; in the text, the text cursor.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        // The window is checked above and the text box below; every other entry in controls_ must
        // use the arrow.
        if (it.key() == QLatin1String("window") || it.key() == QLatin1String("txtTexto"))
            continue;
        QVERIFY2(it.value()->cursor().shape() == Qt::ArrowCursor, qPrintable(it.key()));
    }
    // The text box's cursor is read on its viewport, the widget over its text area.
    QCOMPARE(window_->Controls().txtTexto->viewport()->cursor().shape(), Qt::IBeamCursor);
}

QTEST_MAIN(tst_MainLayout)
#include "tst_MainLayout.moc"
