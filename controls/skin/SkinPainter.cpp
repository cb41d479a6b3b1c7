// Draws the embedded skin pictures of the windows at build time: the title strip, the
// border pieces, the frame buttons, the system-menu icon, the five control buttons and the
// two prayer options, each at its pixel size and at twice it (for screens scaled by two,
// named "<name>@2x.png"), and the program's icon at the sizes of the desktop's icon theme,
// as PNG files in the folder given on the command line. Deep blue, gold and cream; the
// glyphs are large and plain so that they read well from a distance.
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSize>
#include <QTextStream>
#include <cmath>
#include <functional>

namespace {

const QColor Panel(88, 124, 151);
const QColor Outline(14, 26, 40);
const QColor NavyLight(50, 80, 114);
const QColor NavyDeep(18, 33, 54);
const QColor Gold(204, 168, 82);
const QColor GoldLight(236, 212, 142);
const QColor GoldDark(138, 106, 42);
const QColor Cream(250, 243, 224);

QTextStream& Err() {
    static QTextStream stream(stderr);
    return stream;
}

// A line of exactly one pixel: rectangles are filled without antialiasing.
void FillRow(QPainter& p, int y, int x0, int x1, const QColor& colour) {
    p.fillRect(QRect(QPoint(x0, y), QPoint(x1, y)), colour);
}
void FillColumn(QPainter& p, int x, int y0, int y1, const QColor& colour) {
    p.fillRect(QRect(QPoint(x, y0), QPoint(x, y1)), colour);
}

// The blue-grey strip behind the title: lighter at the top, a thin gold line and a dark
// edge at the bottom. It is stretched across the window, so it changes only from top to
// bottom.
void PaintTitleStrip(QPainter& p, const QSize& size) {
    const int w = size.width() - 1;
    QLinearGradient body(0, 1, 0, 18);
    body.setColorAt(0.0, QColor(78, 106, 132));
    body.setColorAt(0.45, QColor(52, 78, 104));
    body.setColorAt(1.0, QColor(30, 50, 72));
    p.fillRect(QRect(0, 0, size.width(), 19), body);
    FillRow(p, 0, 0, w, QColor(128, 156, 180));
    FillRow(p, 19, 0, w, Gold);
    FillRow(p, 20, 0, w, Outline);
}

// One bevelled frame piece across its thickness: dark edges on both sides, a light edge
// and a shadow inside them, and a gold inlay in the middle. Index 0 is the outer side of
// a piece laid out from left to right (or from top to bottom).
const QColor& FrameShade(int i) {
    static const QColor shades[12] = {
        Outline,
        QColor(120, 152, 178),
        QColor(84, 114, 140),
        QColor(66, 94, 118),
        QColor(54, 80, 104),
        Gold,
        GoldDark,
        QColor(54, 80, 104),
        QColor(46, 70, 92),
        QColor(38, 60, 80),
        QColor(26, 42, 58),
        Outline,
    };
    return shades[i];
}

void PaintSideBorder(QPainter& p, const QSize& size) {
    for (int x = 0; x < size.width(); ++x)
        FillColumn(p, x, 0, size.height() - 1, FrameShade(x));
}

void PaintBottomBorder(QPainter& p, const QSize& size) {
    for (int y = 0; y < size.height(); ++y)
        FillRow(p, y, 0, size.width() - 1, FrameShade(y));
}

// A small rounded button face for the title strip; its corners stay transparent.
void PaintFrameButtonFace(QPainter& p, const QSize& size, const QColor& top, const QColor& bottom) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    p.setPen(QPen(GoldDark, 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(face, 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    p.drawLine(QPointF(3.5, 1.5), QPointF(size.width() - 3.5, 1.5));
    p.setRenderHint(QPainter::Antialiasing, false);
}

const QColor FrameButtonTop(92, 122, 150);
const QColor FrameButtonBottom(36, 58, 82);

void PaintMinimise(QPainter& p, const QSize& size) {
    PaintFrameButtonFace(p, size, FrameButtonTop, FrameButtonBottom);
    p.fillRect(QRect(5, 11, 7, 2), Cream);
}

void PaintMaximise(QPainter& p, const QSize& size) {
    PaintFrameButtonFace(p, size, FrameButtonTop, FrameButtonBottom);
    p.fillRect(QRect(4, 4, 9, 2), Cream);  // the window's title bar, thicker
    p.fillRect(QRect(4, 6, 1, 7), Cream);
    p.fillRect(QRect(12, 6, 1, 7), Cream);
    p.fillRect(QRect(4, 12, 9, 1), Cream);
}

void PaintClose(QPainter& p, const QSize& size) {
    PaintFrameButtonFace(p, size, QColor(150, 72, 70), QColor(92, 30, 34));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Cream, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(5, 5), QPointF(12, 12));
    p.drawLine(QPointF(12, 5), QPointF(5, 12));
}

// A gold Latin cross with a dark outline, so that it stands out on the title strip.
void PaintSystemMenuIcon(QPainter& p, const QSize&) {
    const QRect upright(6, 1, 2, 12), arm(3, 4, 8, 2);
    for (const QRect& r : {upright, arm})
        p.fillRect(r.adjusted(-1, -1, 1, 1), Outline);
    p.fillRect(upright, Gold);
    p.fillRect(arm, Gold);
    FillColumn(p, 6, 1, 12, GoldLight);  // light from the left
    FillRow(p, 4, 3, 10, GoldLight);
}

// The face of a control button: a navy tile with a gold rim on the panel colour.
void PaintControlFace(QPainter& p, const QSize& size) {
    p.fillRect(QRect(QPoint(0, 0), size), Panel);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(1.5, 1.5, size.width() - 3.0, size.height() - 3.0);
    QLinearGradient fill(0, 1, 0, size.height() - 1);
    fill.setColorAt(0.0, NavyLight);
    fill.setColorAt(1.0, NavyDeep);
    p.setPen(QPen(Outline, 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(face.adjusted(-1, -1, 1, 1), 5, 5);
    p.setPen(QPen(Gold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face, 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1.0));
    p.drawLine(QPointF(5.5, 3.5), QPointF(size.width() - 5.5, 3.5));
}

void PaintStart(QPainter& p, const QSize& size) {
    PaintControlFace(p, size);
    QPainterPath triangle;
    triangle.moveTo(10, 6.5);
    triangle.lineTo(24, 15);
    triangle.lineTo(10, 23.5);
    triangle.closeSubpath();
    p.fillPath(triangle, Cream);
}

void PaintPause(QPainter& p, const QSize& size) {
    PaintControlFace(p, size);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(8, 7, 5, 16), Cream);
    p.fillRect(QRect(17, 7, 5, 16), Cream);
}

void PaintFinish(QPainter& p, const QSize& size) {
    PaintControlFace(p, size);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(8, 8, 14, 14), Cream);
}

QFont SansFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void PaintHelp(QPainter& p, const QSize& size) {
    PaintControlFace(p, size);
    // Centred by the outline of the glyph itself, not by the font's line box.
    QPainterPath mark;
    mark.addText(0, 0, SansFont(23, true), QStringLiteral("?"));
    const QPointF middle = mark.boundingRect().center();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(mark.translated(size.width() / 2.0 - middle.x(), size.height() / 2.0 - middle.y()),
               Cream);
}

// A doorway open to the right with an arrow leaving through it.
void PaintExit(QPainter& p, const QSize& size) {
    PaintControlFace(p, size);
    p.setPen(QPen(Cream, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath door;
    door.moveTo(16, 7);
    door.lineTo(8, 7);
    door.lineTo(8, 23);
    door.lineTo(16, 23);
    p.drawPath(door);
    p.setPen(QPen(Cream, 2.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(QPointF(12, 15), QPointF(20, 15));
    QPainterPath head;
    head.moveTo(18, 9.5);
    head.lineTo(24, 15);
    head.lineTo(18, 20.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(head, Cream);
}

// The prayer options: a navy plate with a gold rim, a small gold emblem at the left and
// the prayer's name in cream.
void PaintOptionPlate(QPainter& p, const QSize& size, const QString& name) {
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0.0, NavyLight);
    fill.setColorAt(1.0, NavyDeep);
    p.fillRect(QRect(QPoint(0, 0), size), fill);
    p.setPen(Gold);
    p.drawRect(QRect(2, 2, size.width() - 5, size.height() - 5));
    p.setFont(SansFont(15, true));
    p.setPen(Cream);
    p.drawText(QRect(28, 0, size.width() - 34, size.height()), Qt::AlignCenter, name);
}

void PaintStationsOption(QPainter& p, const QSize& size) {
    PaintOptionPlate(p, size, QStringLiteral("Santo Zidedivev"));
    // A Latin cross on a small mound.
    p.fillRect(QRect(13, 6, 3, 15), Gold);
    p.fillRect(QRect(9, 10, 11, 3), Gold);
    p.fillRect(QRect(10, 20, 9, 2), GoldDark);
}

void PaintRosaryOption(QPainter& p, const QSize& size) {
    PaintOptionPlate(p, size, QStringLiteral("Santo Dorozav"));
    // A loop of beads closing at a medal, with a short pendant and a cross.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    const QPointF centre(14.5, 8.5);
    for (int i = 1; i < 12; ++i) {  // bead 0 would sit on the medal
        const double angle = (90.0 + 30.0 * i) * 3.14159265358979 / 180.0;
        p.drawEllipse(centre + QPointF(6.2 * std::cos(angle), 4.6 * std::sin(angle)), 1.2, 1.2);
    }
    p.drawEllipse(QPointF(14.5, 13.5), 1.6, 1.6);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(14, 15, 1, 2), Gold);
    p.fillRect(QRect(14, 17, 2, 6), GoldLight);
    p.fillRect(QRect(12, 18, 6, 2), GoldLight);
}

// The program's icon for the desktop's menu and the window list: a gold Latin cross within
// a ring of rosary beads on a navy tile with a gold rim. Drawn on a square of 256 units and
// scaled to the size asked for, with edges smooth at every size.
void PaintProgramIcon(QPainter& p, const QSize& size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 256.0, size.height() / 256.0);
    const QRectF tile(8, 8, 240, 240);
    QLinearGradient fill(0, tile.top(), 0, tile.bottom());
    fill.setColorAt(0.0, NavyLight);
    fill.setColorAt(1.0, NavyDeep);
    p.setPen(QPen(Outline, 6));
    p.setBrush(fill);
    p.drawRoundedRect(tile, 44, 44);
    p.setPen(QPen(Gold, 7));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(tile.adjusted(14, 14, -14, -14), 32, 32);

    const QPointF centre(128, 128);
    constexpr int beads = 16;
    p.setPen(QPen(GoldDark, 3));
    for (int i = 0; i < beads; ++i) {
        const double angle = 2 * 3.14159265358979 * i / beads;
        const QPointF at = centre + QPointF(84 * std::cos(angle), 84 * std::sin(angle));
        QRadialGradient shine(at + QPointF(-3, -3), 11);
        shine.setColorAt(0.0, GoldLight);
        shine.setColorAt(1.0, Gold);
        p.setBrush(shine);
        p.drawEllipse(at, 9.5, 9.5);
    }

    QPainterPath cross;
    cross.addRect(QRectF(115, 66, 26, 126));  // the upright, inside the ring
    cross.addRect(QRectF(86, 98, 84, 24));    // the arm
    cross.setFillRule(Qt::WindingFill);
    const QPainterPath outline = cross.simplified();
    p.setPen(QPen(Outline, 8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    QLinearGradient gold(86, 0, 170, 0);
    gold.setColorAt(0.0, GoldLight);
    gold.setColorAt(0.55, Gold);
    gold.setColorAt(1.0, GoldDark);
    p.fillPath(outline, gold);
}

struct Picture {
    const char* name;
    QSize size;
    bool transparent;
    std::function<void(QPainter&, const QSize&)> paint;
};

// Draws the picture scale times its size, named "<name>@<scale>x.png" above 1, and
// saves it into the folder.
bool Save(const QDir& folder, const Picture& picture, int scale) {
    QImage image(picture.size * scale,
                 picture.transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(picture.transparent ? QColor(Qt::transparent) : Panel);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        picture.paint(painter, picture.size);
    }
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    const QString path = folder.filePath(QString::fromLatin1(picture.name) + suffix + ".png");
    if (!image.save(path, "PNG")) {
        Err() << "cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        Err() << "usage: orvalen_skin_painter OUTPUT_FOLDER [ICON_SIZE...]\n";
        return 2;
    }
    const QString family = QFontInfo(SansFont(15, true)).family();
    if (family != QLatin1String("Liberation Sans") && family != QLatin1String("Arial")) {
        Err() << "the skin needs Liberation Sans or Arial; the font found is " << family << "\n";
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        Err() << "cannot create " << folder.path() << "\n";
        return 1;
    }

    const Picture pictures[] = {
        {"title", {223, 21}, false, PaintTitleStrip},
        {"side", {12, 330}, false, PaintSideBorder},
        {"bottom", {332, 12}, false, PaintBottomBorder},
        {"minimise", {17, 17}, true, PaintMinimise},
        {"maximise", {17, 17}, true, PaintMaximise},
        {"close", {17, 17}, true, PaintClose},
        {"systemmenu", {14, 14}, true, PaintSystemMenuIcon},
        {"start", {30, 30}, false, PaintStart},
        {"pause", {30, 30}, false, PaintPause},
        {"finish", {30, 30}, false, PaintFinish},
        {"help", {30, 30}, false, PaintHelp},
        {"exit", {30, 30}, false, PaintExit},
        {"stations", {191, 27}, false, PaintStationsOption},
        {"rosary", {191, 27}, false, PaintRosaryOption},
    };
    for (const Picture& picture : pictures) {
        for (int scale : {1, 2}) {
            if (!Save(folder, picture, scale))
                return 1;
        }
    }
    // The icon at each size of the icon theme given, as "orvalen-<size>.png".
    for (int i = 2; i < argc; ++i) {
        const int side = QByteArray(argv[i]).toInt();
        if (side <= 0) {
            Err() << "not an icon size: " << argv[i] << "\n";
            return 2;
        }
        const QByteArray name = "orvalen-" + QByteArray::number(side);
        if (!Save(folder, {name.constData(), {side, side}, true, PaintProgramIcon}, 1))
            return 1;
    }
    return 0;
}
