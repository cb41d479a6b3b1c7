// The picture step through the real main window: centring in the picture frame, the
// caption records, and what a missing picture or caption file leaves on screen.
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "controls/PictureBox.h"
#include "controls/Twips.h"
#include "media/PictureStep.h"
#include "sequence/StepMedia.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

namespace {

// What an unreadable caption tells the person, word for word.
const QString CaptionMessage = QStringLiteral(
    "Se ha producido un error al leer el texto que acompaña a la imagen. Este error no "
    "impedirá que el programa siga funcionando, pero el archivo de textos de imagen falta o "
    "está corrupto.");

// Pads with spaces to 64 bytes and cuts longer text, so every record is exactly 64 bytes. For
// example, the 15-byte "La Anunciaci\xf3n" gets 49 spaces.
QByteArray Record(const QByteArray& text) {
    return text.leftJustified(64, ' ', true);
}

// The window is not loaded. Only FilesPath is set, to the temporary folder with a trailing slash,
// so TexImage.dat sits at the folder's top.
struct PictureWindow {
    QTemporaryDir files;
    doubles::TestServices platform;
    frmTembal window{platform.services};
    MainControls& c = window.Controls();

    PictureWindow() { window.State().FilesPath = files.path() + QLatin1Char('/'); }

    QString CaptionPath() { return window.State().FilesPath + "TexImage.dat"; }
    // Opening for writing truncates any earlier file, so each call replaces all records.
    void WriteCaptions(const QList<QByteArray>& records) {
        QFile file(CaptionPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QByteArray& record : records)
            file.write(record);
    }
    // Empty when imgImagen shows no picture, which the OpeningPictures rows use for "nothing".
    QString Shown() const { return QFileInfo(c.imgImagen->PictureFile()).fileName(); }
};

}  // namespace

class tst_PictureStep : public QObject {
    Q_OBJECT
  private slots:
    void CentresThePictureAboveTheCaptionStrip_data();
    void CentresThePictureAboveTheCaptionStrip();
    void CaptionRecords_data();
    void CaptionRecords();
    void CaptionIsText_data();
    void CaptionIsText();
    void UnreadableCaptionKeepsTheOldOneAndCreatesNoFile();
    void MissingPictureKeepsPictureAndCaption();
    void OpeningPictures_data();
    void OpeningPictures();
};

void tst_PictureStep::CentresThePictureAboveTheCaptionStrip_data() {
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QPoint>("leftTop");  // twips
    QTest::newRow("the frame's own picture size") << QSize(271, 353) << QPoint(120, 255);
    QTest::newRow("2.5 halves round to even, up") << QSize(2, 2) << QPoint(2138, 2888);
    QTest::newRow("halves round to even, down") << QSize(4, 4) << QPoint(2122, 2872);
    QTest::newRow("odd sizes divide exactly") << QSize(3, 3) << QPoint(2130, 2880);
    QTest::newRow("larger than the frame") << QSize(400, 500) << QPoint(-848, -848);
}

void tst_PictureStep::CentresThePictureAboveTheCaptionStrip() {
    QFETCH(QSize, pixels);
    QFETCH(QPoint, leftTop);
    PictureWindow w;
    w.WriteCaptions({Record("uno")});
    w.platform.pictures.sizes.insert("0001.i", pixels);
    w.window.Media().ShowPictureStep("0001");
    QCOMPARE(w.Shown(), QStringLiteral("0001.i"));
    // The size in twips is the pixel size times 15.
    QCOMPARE(Twips::Width(w.c.imgImagen), pixels.width() * 15);
    QCOMPARE(Twips::Height(w.c.imgImagen), pixels.height() * 15);
    QCOMPARE(QPoint(Twips::Left(w.c.imgImagen), Twips::Top(w.c.imgImagen)), leftTop);
    // On screen, at the pixels those twips round to.
    QCOMPARE(w.c.imgImagen->geometry(),
             QRect(qRound(leftTop.x() / 15.0), qRound(leftTop.y() / 15.0), pixels.width(),
                   pixels.height()));
}

// The record is picked by the code's last three characters: "1003" reads record 3. "0112" lies
// past the three records written and gives an empty caption.
void tst_PictureStep::CaptionRecords_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("record 1") << QByteArray("0001") << "La Anunciación";
    QTest::newRow("record 3: spaces around removed") << QByteArray("0003") << "Jesús";
    QTest::newRow("record of spaces") << QByteArray("0002") << "";
    QTest::newRow("the last three characters: 1003") << QByteArray("1003") << "Jesús";
    QTest::newRow("past the end") << QByteArray("0112") << "";
}

void tst_PictureStep::CaptionRecords() {
    QFETCH(QByteArray, code);
    QFETCH(QString, caption);
    PictureWindow w;
    // The bytes are Latin-1, so \xf3 and \xfa are expected back as ó and ú.
    w.WriteCaptions({Record("La Anunciaci\xf3n"), Record(""), Record("  Jes\xfas")});
    // Preset so that each row, even one expecting "", must overwrite the label.
    w.c.lblImagen->setText(QStringLiteral("antes"));
    w.window.Media().ShowPictureStep(code);
    QCOMPARE(w.c.lblImagen->text(), caption);
    // Not even the code past the end of the file shows a message.
    QVERIFY(w.platform.messages.shown.isEmpty());
}

void tst_PictureStep::CaptionIsText_data() {
    QTest::addColumn<QByteArray>("record");
    // Empty for the picture row, whose markup would draw only the picture.
    QTest::addColumn<QString>("asMarkup");  // what the record would show read as markup
    QTest::newRow("bold tags") << QByteArray("<b>Jes\xfas</b>") << QStringLiteral("Jesús");
    QTest::newRow("entities") << QByteArray("&amp;&amp;&amp;&amp;") << QStringLiteral("&&&&");
    // PICTURE stands for a picture file that the caption must not load.
    QTest::newRow("a picture") << QByteArray("<img src=\"PICTURE\">") << QString();
}

void tst_PictureStep::CaptionIsText() {
    QFETCH(QByteArray, record);
    QFETCH(QString, asMarkup);
    PictureWindow w;
    const QString picture = w.files.filePath(QStringLiteral("red.png"));
    QImage red(200, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));
    // Points the tag at a real red picture, so loading it would show red pixels.
    record.replace("PICTURE", QFile::encodeName(picture));
    // At most 64 bytes, so Record does not cut the tag short.
    QVERIFY(record.size() <= 64);
    w.WriteCaptions({Record(record)});
    w.window.show();
    w.window.Media().ShowPictureStep("0001");
    const QString literal = QString::fromLatin1(record);
    QCOMPARE(w.c.lblImagen->text(), literal);

    // Drawn as written: every character inked and no picture, far more ink than the
    // markup's own text would take.
    const QColor panel = w.c.window->palette().color(QPalette::Window);
    // Counts pixels that differ from the window's background colour, and adds the red ones to the
    // caller's counter.
    auto ink = [&](int* redPixels) {
        const QImage drawn = w.c.lblImagen->grab().toImage();
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel(drawn.pixel(x, y));
                *redPixels += pixel == QColor(Qt::red);
                inked += pixel != panel;
            }
        return inked;
    };
    int redPixels = 0;
    const int written = ink(&redPixels);
    // No red at all: the caption never loaded the picture.
    QCOMPARE(redPixels, 0);
    w.c.lblImagen->setText(asMarkup);
    const int markupText = ink(&redPixels);
    // The literal text must ink more than half again as much as the markup's rendering, plus 20
    // pixels. For the picture row, markupText counts the drawn picture's pixels rather than text.
    QVERIFY2(written > markupText * 3 / 2 + 20,
             qPrintable(QStringLiteral("%1 inked pixels, %2 for the markup's text")
                            .arg(written)
                            .arg(markupText)));
}

void tst_PictureStep::UnreadableCaptionKeepsTheOldOneAndCreatesNoFile() {
    PictureWindow w;
    w.c.lblImagen->setText(QStringLiteral("antes"));
    // With no caption file, each call shows the message again, and the picture is still shown.
    w.window.Media().ShowPictureStep("0025");  // no caption file at all
    w.window.Media().ShowPictureStep("0025");
    QCOMPARE(w.platform.messages.shown, (QStringList{CaptionMessage, CaptionMessage}));
    QVERIFY(!QFile::exists(w.CaptionPath()));
    QCOMPARE(w.Shown(), QStringLiteral("0025.i"));  // the picture itself is shown
    QCOMPARE(w.c.lblImagen->text(), QStringLiteral("antes"));

    w.WriteCaptions({Record("uno")});
    // Both codes are expected to behave as record zero: a message each time and the old caption
    // left in place. That brings the total to four messages.
    for (const char* recordZero : {"0000", "0ABC"}) {
        w.window.Media().ShowPictureStep(recordZero);
        QCOMPARE(w.platform.messages.shown.last(), CaptionMessage);
        QCOMPARE(w.c.lblImagen->text(), QStringLiteral("antes"));
    }
    QCOMPARE(w.platform.messages.shown.size(), 4);
}

void tst_PictureStep::MissingPictureKeepsPictureAndCaption() {
    PictureWindow w;
    w.WriteCaptions({Record("uno"), Record("dos")});
    w.window.Media().ShowPictureStep("0001");
    const Twips::Rect before = Twips::Of(w.c.imgImagen);
    w.platform.pictures.missing = {"0002.i"};
    // The missing picture leaves the earlier picture, its twip place and size, and its caption
    // "uno". Record 2's "dos" is not shown.
    w.window.Media().ShowPictureStep("0002");
    QCOMPARE(w.platform.messages.shown, QStringList{PictureStep::PictureMessage("0002.i")});
    // The message names the file in double quotes.
    QVERIFY(w.platform.messages.shown.first().contains(QStringLiteral("\"0002.i\"")));
    QCOMPARE(w.Shown(), QStringLiteral("0001.i"));
    QVERIFY(Twips::Of(w.c.imgImagen) == before);
    QCOMPARE(w.c.lblImagen->text(), QStringLiteral("uno"));
}

void tst_PictureStep::OpeningPictures_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("code");
    const char* rosary[] = {"0025", "0026", "0027", "0028", "0059", "0030", "0029"};
    const char* stations[] = {"0046", "0047", "0048", "0049", "0050", "0051", "0052"};
    // Mode 1 is the Rosary and mode 0 the stations. The Rosary list matches the openings in
    // tst_MainWindowLoad.
    for (int day = 1; day <= 7; ++day) {
        QTest::addRow("rosary, day %d", day) << 1 << day << QByteArray(rosary[day - 1]);
        QTest::addRow("stations, day %d", day) << 0 << day << QByteArray(stations[day - 1]);
    }
    // Days outside 1 to 7, and modes other than 0 and 1, give no code.
    QTest::newRow("rosary, day 0: nothing") << 1 << 0 << QByteArray();
    QTest::newRow("rosary, day 8: nothing") << 1 << 8 << QByteArray();
    QTest::newRow("another mode: nothing") << 2 << 3 << QByteArray();
}

void tst_PictureStep::OpeningPictures() {
    QFETCH(int, mode);
    QFETCH(int, day);
    QFETCH(QByteArray, code);
    QCOMPARE(PictureStep::OpeningPictureCode(static_cast<qint16>(mode), static_cast<qint16>(day)),
             code);
    PictureWindow w;
    // Sixty records, so every opening code up to 0059 finds a caption record.
    w.WriteCaptions(QList<QByteArray>(60, Record("leyenda")));
    w.window.State().Mode = static_cast<qint16>(mode);
    w.window.State().DayIndex = static_cast<qint16>(day);
    const int eventsBefore = w.platform.events.calls;
    w.window.Media().ShowOpeningPicture();
    QCOMPARE(w.Shown(), code.isEmpty() ? QString() : QString::fromLatin1(code + ".i"));
    // Exactly one round of event processing, even when no picture is shown.
    QCOMPARE(w.platform.events.calls, eventsBefore + 1);  // events are processed in every case
}

// Builds the application object and runs every private slot.
QTEST_MAIN(tst_PictureStep)
#include "tst_PictureStep.moc"
