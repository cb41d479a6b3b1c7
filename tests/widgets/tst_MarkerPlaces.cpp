// Where the marker lands, and that it is seen there. The expected places are the position
// tables and origins as the prayer's layout gives them, written out here (each pair is top,
// left, in twips), not taken from the program's own tables. The rendered window uses opaque
// pictures of a Files folder of its own, as any Files folder may hold.
#include <QDir>
#include <QLabel>
#include <QtTest>
#include <memory>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "controls/Twips.h"
#include "platform/SystemServices.h"
#include "prayers/Tables.h"
#include "sequence/StepMedia.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

namespace {

struct Place {
    int top;
    int left;
};

// The small beads, once around the rosary picture.
const Place SmallBeads[50] = {
    {15, 2835},   {15, 3015},   {15, 3195},   {15, 3375},   {15, 3555},   {15, 3735},
    {15, 3915},   {15, 4095},   {15, 4275},   {15, 4455},   {285, 4890},  {435, 5040},
    {630, 5040},  {825, 5040},  {975, 4890},  {1125, 4740}, {1275, 4590}, {1425, 4440},
    {1425, 4260}, {1425, 4080}, {1425, 3480}, {1425, 3300}, {1425, 3120}, {1425, 2940},
    {1425, 2760}, {1425, 2580}, {1425, 2400}, {1425, 2220}, {1425, 2040}, {1425, 1860},
    {1425, 1260}, {1425, 1080}, {1425, 900},  {1275, 750},  {1125, 600},  {975, 450},
    {825, 300},   {630, 300},   {435, 300},   {285, 450},   {15, 885},    {15, 1065},
    {15, 1245},   {15, 1425},   {15, 1605},   {15, 1785},   {15, 1965},   {15, 2145},
    {15, 2325},   {15, 2505},
};
const Place LargeBeads[5] = {{345, 2670}, {90, 4695}, {1425, 3780}, {1425, 1560}, {90, 645}};
const Place Stations[14] = {
    {180, 195}, {180, 900}, {180, 1635}, {180, 2370}, {180, 3090}, {180, 3795}, {180, 4485},
    {945, 195}, {945, 900}, {945, 1635}, {945, 2370}, {945, 3090}, {945, 3795}, {945, 4485},
};

// The marker's origin over each picture, and its size, in twips.
constexpr Place BeadOrigin{6660, 6450};
constexpr Place StationOrigin{6600, 6675};
constexpr int BeadMarker = 135;
constexpr int StationMarkerWidth = 390, StationMarkerHeight = 600;

struct Move {
    QByteArray name;
    qint16 mode;
    QByteArray code;
    int number;  // the bead's or the station's number, from 1
    QRect pixels;
};

QList<Move> EveryMove() {
    QList<Move> moves;
    auto add = [&moves](const char* kind, qint16 mode, const char* code, const Place* table,
                        int count, Place origin, QSize size) {
        for (int n = 1; n <= count; ++n) {
            const Place& p = table[n - 1];
            // Every place of the tables lies on a whole pixel at 15 twips per pixel.
            QVERIFY((p.top + origin.top) % 15 == 0 && (p.left + origin.left) % 15 == 0);
            moves.append({QByteArray(kind) + ' ' + QByteArray::number(n), mode, code, n,
                          QRect((p.left + origin.left) / 15, (p.top + origin.top) / 15,
                                size.width() / 15, size.height() / 15)});
        }
    };
    const QSize bead(BeadMarker, BeadMarker), station(StationMarkerWidth, StationMarkerHeight);
    add("large bead", Modes::Rosary, "2021", LargeBeads, 5, BeadOrigin, bead);
    add("small bead", Modes::Rosary, "2023", SmallBeads, 50, BeadOrigin, bead);
    add("station", Modes::WayOfTheCross, "2101", Stations, 14, StationOrigin, station);
    return moves;
}

qint16& CounterFor(PrayerState& state, const QByteArray& code) {
    if (code == "2021")
        return state.LargeBeadCount;
    if (code == "2023")
        return state.SmallBeadCount;
    return state.StationCount;
}

// Opaque pictures in colours that appear nowhere else on the window.
const QColor RosaryColour(20, 90, 30), MarkerColour(255, 0, 0), StationsColour(90, 40, 10),
    StationMarkerColour(255, 255, 0), StripColour(10, 10, 60);

void WritePicture(const QString& path, QSize size, const QColor& colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "BMP"));
}

// The main window with the real picture loader over a Files folder of opaque pictures, the
// other services doubles.
struct OpaqueWindow {
    QTemporaryDir folder;
    doubles::TestServices doubles;
    platform::QtPictures pictures;
    platform::Services services{doubles.sound,   doubles.messages,    doubles.events,
                                pictures,        doubles.clock,       doubles.process,
                                doubles.display, doubles.instance,    doubles.shell,
                                doubles.folders, doubles.screenSaver, doubles.settings};
    std::unique_ptr<frmTembal> window;
    PrayerState* state = nullptr;

    OpaqueWindow() {
        QDir(folder.path()).mkpath(QStringLiteral("Files"));
        const QString files = folder.path() + QStringLiteral("/Files/");
        WritePicture(files + "9900.i", {335, 105}, RosaryColour);
        WritePicture(files + "9901.i", {9, 9}, MarkerColour);
        WritePicture(files + "9903.i", {335, 105}, StationsColour);
        WritePicture(files + "9904.i", {26, 40}, StationMarkerColour);
        window = std::make_unique<frmTembal>(services);
        state = &window->State();
        state->FilesPath = files;
        FillWeekdayTable(*state);
        FillMarkerTables(*state);
        state->DayIndex = 5;
        MainControls& c = window->Controls();
        QImage strip(223, 21, QImage::Format_RGB32);
        strip.fill(StripColour);
        c.imgTitulo->SetPicture(strip, QStringLiteral("opaque strip"));
        window->show();
    }

    // Chooses the prayer as the person does: its option's Click loads the pictures.
    void Choose(qint16 mode) {
        GraphicalOption* option = window->Controls().optTembal[mode];
        option->click();
        QVERIFY(option->isChecked());
        QCOMPARE(state->Mode, mode);
        // This folder holds no opening picture, text or script: what the choice says of
        // them is not what these tests look at.
        doubles.messages.shown.clear();
    }
};

int CountPixels(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) == colour)
                ++count;
    return count;
}

}  // namespace

class tst_MarkerPlaces : public QObject {
    Q_OBJECT
  private slots:
    void MarkerLandsOnItsPlace_data();
    void MarkerLandsOnItsPlace();
    void MarkerIsSeenOverAnOpaquePicture();
    void TitleTextIsSeenOverAnOpaqueStrip();
};

void tst_MarkerPlaces::MarkerLandsOnItsPlace_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("number");
    QTest::addColumn<QRect>("pixels");
    for (const Move& move : EveryMove())
        QTest::newRow(move.name.constData())
            << int(move.mode) << move.code << move.number << move.pixels;
    // The second code of each kind of bead uses the same tables.
    QTest::newRow("large bead 2022") << int(Modes::Rosary) << QByteArray("2022") << 3
                                     << QRect((3780 + 6450) / 15, (1425 + 6660) / 15, 9, 9);
    QTest::newRow("small bead 2024") << int(Modes::Rosary) << QByteArray("2024") << 50
                                     << QRect((2505 + 6450) / 15, (15 + 6660) / 15, 9, 9);
}

void tst_MarkerPlaces::MarkerLandsOnItsPlace() {
    QFETCH(int, mode);
    QFETCH(QByteArray, code);
    QFETCH(int, number);
    QFETCH(QRect, pixels);
    OpaqueWindow w;
    w.Choose(static_cast<qint16>(mode));
    CounterFor(*w.state, code == "2022"   ? "2021"
                         : code == "2024" ? "2023"
                                          : code) = static_cast<qint16>(number - 1);
    w.window->Media().PlaySoundStep(code);
    QVERIFY2(w.doubles.messages.shown.isEmpty(),
             qPrintable(w.doubles.messages.shown.join(QLatin1Char('\n'))));
    PictureBox* marker = w.window->Controls().imgBrillo;
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->geometry(), pixels);
}

void tst_MarkerPlaces::MarkerIsSeenOverAnOpaquePicture() {
    OpaqueWindow w;
    MainControls& c = w.window->Controls();
    qint16 mode = -1;
    for (const Move& move : EveryMove()) {
        if (move.mode != mode) {
            mode = move.mode;
            w.Choose(mode);
        }
        const bool rosary = mode == Modes::Rosary;
        CounterFor(*w.state, move.code) = static_cast<qint16>(move.number - 1);
        w.window->Media().PlaySoundStep(move.code);
        QVERIFY(w.doubles.messages.shown.isEmpty());
        const QImage screen = w.window->grab().toImage();
        // The whole marker shows, on the picture it lies over.
        const QColor marker = rosary ? MarkerColour : StationMarkerColour;
        QVERIFY2(
            CountPixels(screen, move.pixels, marker) == move.pixels.width() * move.pixels.height(),
            move.name.constData());
        const QRect picture = c.imgRos->geometry();
        QVERIFY(picture.contains(move.pixels));
        const QColor under = rosary ? RosaryColour : StationsColour;
        QVERIFY2(
            CountPixels(screen, picture, under) ==
                picture.width() * picture.height() - move.pixels.width() * move.pixels.height(),
            move.name.constData());
    }
}

void tst_MarkerPlaces::TitleTextIsSeenOverAnOpaqueStrip() {
    OpaqueWindow w;
    w.Choose(Modes::Rosary);
    QLabel* title = w.window->Controls().lblTitulo;
    QVERIFY(!title->text().isEmpty());
    const QImage screen = w.window->grab().toImage();
    // Inside the title's place only the strip's colour and the text's pixels are drawn.
    const QRect place = title->geometry();
    const int strip = CountPixels(screen, place, StripColour);
    const int text = place.width() * place.height() - strip;
    QVERIFY2(strip > 0 && text > 100,
             qPrintable(QStringLiteral("%1 pixels of text, %2 of the strip").arg(text).arg(strip)));
    const QColor textColour = title->palette().color(QPalette::WindowText);
    QVERIFY(CountPixels(screen, place, textColour) > 30);
}

QTEST_MAIN(tst_MarkerPlaces)
#include "tst_MarkerPlaces.moc"
