// The main window on a screen that Qt scales (run with QT_SCALE_FACTOR set, by two and by
// one and a half): the layout keeps its logical geometry, and the skin pictures are the
// ones drawn at twice their size, shown pixel for pixel where the screen is scaled by two.
#include <QImageReader>
#include <QtTest>
#include <memory>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

namespace {

// The picture's own size, as the skin painter drew it for an unscaled screen.
QSize PlainSize(const QString& name) {
    return QImageReader(QStringLiteral(":/skin/%1.png").arg(name)).size();
}

}  // namespace

class tst_HighResolution : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void ControlsKeepTheirLogicalPlace_data();
    void ControlsKeepTheirLogicalPlace();
    void SkinPicturesAreDrawnAtTwiceTheirSize_data();
    void SkinPicturesAreDrawnAtTwiceTheirSize();
    void GrabShowsThePicturesPixelForPixel();

  private:
    QWidget* Control(const QString& name);

    std::unique_ptr<doubles::TestServices> platform_;
    std::unique_ptr<frmTembal> window_;
    qreal scale_ = 1.0;
};

void tst_HighResolution::initTestCase() {
    // The ratio comes from QT_SCALE_FACTOR, so it is 2 or 1.5 here. A QFAIL in initTestCase stops
    // every test in the class, because a ratio of 1 would make the checks below prove nothing.
    scale_ = qApp->devicePixelRatio();
    if (scale_ <= 1.0)
        QFAIL("the screen is not scaled: run with QT_SCALE_FACTOR=2 or 1.5");
    platform_ = std::make_unique<doubles::TestServices>();
    window_ = std::make_unique<frmTembal>(platform_->services);
    window_->show();
    // Geometry and grab() are only meaningful once the window has been exposed on the scaled
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void tst_HighResolution::cleanupTestCase() {
    // The window is built from platform_->services, so it is destroyed before the platform that
    // owns them.
    window_.reset();
    platform_.reset();
}

// Maps a row name to the window's widget. An unknown name gives nullptr through QHash::value, and
// each caller stops on that with QVERIFY(widget).
QWidget* tst_HighResolution::Control(const QString& name) {
    MainControls& c = window_->Controls();
    const QHash<QString, QWidget*> controls = {
        {"window", c.window},
        {"cmdComenzar", c.cmdComenzar},
        {"cmdPausa", c.cmdPausa},
        {"cmdFin", c.cmdFin},
        {"cmdInfo", c.cmdInfo},
        {"cmdSalir", c.cmdSalir},
        {"imgControl", c.imgControl},
        {"imgMin", c.imgMin},
        {"imgMax", c.imgMax},
        {"imgCerrar", c.imgCerrar},
        {"imgTitulo", c.imgTitulo},
        {"Image1", c.Image1},
        {"Image2", c.Image2},
        {"Image3", c.Image3},
        {"optTembal(0)", c.optTembal[0]},
        {"optTembal(1)", c.optTembal[1]},
    };
    // The hash is rebuilt on each call, so it always reflects the pointers the window holds at
    // that moment.
    return controls.value(name);
}

// Logical pixels in their container: the layout's twips at 15 to the pixel.
void tst_HighResolution::ControlsKeepTheirLogicalPlace_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::newRow("the window") << "window" << QRect(0, 0, 800, 571);
    // A control of 30 by 30 pixels is 450 by 450 twips. The same rect is expected at both scale
    // factors, because geometry() is measured in logical pixels.
    QTest::newRow("cmdComenzar") << "cmdComenzar" << QRect(8, 16, 30, 30);
    QTest::newRow("cmdPausa") << "cmdPausa" << QRect(8, 52, 30, 30);
    QTest::newRow("cmdFin") << "cmdFin" << QRect(8, 86, 30, 30);
    QTest::newRow("cmdInfo") << "cmdInfo" << QRect(8, 120, 30, 30);
    QTest::newRow("cmdSalir") << "cmdSalir" << QRect(8, 154, 30, 30);
    QTest::newRow("imgControl") << "imgControl" << QRect(2, 2, 14, 14);
    QTest::newRow("imgMin") << "imgMin" << QRect(740, 2, 17, 17);
    QTest::newRow("imgMax") << "imgMax" << QRect(760, 2, 17, 17);
    QTest::newRow("imgCerrar") << "imgCerrar" << QRect(780, 2, 17, 17);
    // The title bar starts two pixels left of its container, and that negative offset must survive
    // the scaling.
    QTest::newRow("imgTitulo") << "imgTitulo" << QRect(-2, 0, 800, 21);
    QTest::newRow("Image1") << "Image1" << QRect(0, 20, 14, 552);
    QTest::newRow("Image2") << "Image2" << QRect(0, 556, 785, 15);
    QTest::newRow("Image3") << "Image3" << QRect(784, 20, 16, 552);
    QTest::newRow("optTembal(0)") << "optTembal(0)" << QRect(28, 520, 191, 27);
    QTest::newRow("optTembal(1)") << "optTembal(1)" << QRect(232, 520, 191, 27);
}

void tst_HighResolution::ControlsKeepTheirLogicalPlace() {
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QWidget* widget = Control(control);
    QVERIFY(widget);
    // The window is compared by rect() because its geometry() includes its position on the screen,
    // which no row fixes.
    QCOMPARE(control == QLatin1String("window") ? widget->rect() : widget->geometry(), place);
}

void tst_HighResolution::SkinPicturesAreDrawnAtTwiceTheirSize_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("picture");
    QTest::newRow("cmdComenzar") << "cmdComenzar" << QStringLiteral("start");
    QTest::newRow("imgMin") << "imgMin" << QStringLiteral("minimise");
    QTest::newRow("imgCerrar") << "imgCerrar" << QStringLiteral("close");
    QTest::newRow("imgTitulo") << "imgTitulo" << QStringLiteral("title");
    QTest::newRow("optTembal(1)") << "optTembal(1)" << QStringLiteral("rosary");
}

void tst_HighResolution::SkinPicturesAreDrawnAtTwiceTheirSize() {
    QFETCH(QString, control);
    QFETCH(QString, picture);
    QWidget* widget = Control(control);
    // The control may be either a PictureBox or a GraphicalOption; the cast for the wrong type
    // yields nullptr.
    auto* box = qobject_cast<PictureBox*>(widget);
    auto* option = qobject_cast<GraphicalOption*>(widget);
    QVERIFY(box || option);
    const QImage shown = box ? box->Picture() : option->Picture();
    // The ratio is 2 even on a screen scaled by 1.5, because the skin always supplies the
    // double-size drawing. For example, a plain picture of 17 by 17 is shown as 34 by 34 device
    // pixels and 17 by 17 logical pixels.
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), PlainSize(picture) * 2);
    QCOMPARE(shown.deviceIndependentSize().toSize(), PlainSize(picture));
    // Drawn afresh at that size, not the plain picture made larger.
    const QImage enlarged = QImage(QStringLiteral(":/skin/%1.png").arg(picture))
                                .scaled(shown.size())
                                .convertToFormat(QImage::Format_ARGB32);
    // If the picture were only the plain file scaled up, the two images would be equal.
    QVERIFY(shown.convertToFormat(QImage::Format_ARGB32) != enlarged);
}

// Where the screen is scaled by two, the window as drawn holds the sharp picture of a
// control button unchanged.
void tst_HighResolution::GrabShowsThePicturesPixelForPixel() {
    const QPixmap grab = window_->grab();
    // The grab's ratio follows the screen, 2 or 1.5, while its logical size stays that of the
    // window.
    QCOMPARE(grab.devicePixelRatio(), scale_);
    QCOMPARE(grab.deviceIndependentSize().toSize(), QSize(800, 571));
    // At 1.5 a logical pixel does not cover a whole number of device pixels, so an exact
    // comparison is only possible at 2.
    if (scale_ != 2.0)
        QSKIP("pixel for pixel only where the screen is scaled by two");
    PictureBox* start = window_->Controls().cmdComenzar;
    // mapTo gives the button's logical origin in the window; doubling it gives the device-pixel
    // origin. For example, logical (8, 16) becomes (16, 32), and a 30 by 30 button becomes 60 by
    // 60.
    const QRect place(start->mapTo(window_.get(), QPoint(0, 0)) * 2, start->size() * 2);
    // Both sides are converted to RGB32, so the comparison covers colour channels only and not
    // alpha or the source format.
    QCOMPARE(grab.toImage().copy(place).convertToFormat(QImage::Format_RGB32),
             start->Picture().convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(tst_HighResolution)
#include "tst_HighResolution.moc"
