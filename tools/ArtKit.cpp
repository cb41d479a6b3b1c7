/*
 * Paints the parts of devotional picture scenes with a QPainter: sky gradients, suns and stars,
 * hills and roads, figures, and symbolic objects such as crosses, chalices, crowns and rosaries.
 * Each Paint function takes the painter plus an anchor point or rectangle and one or two sizes. It
 * builds its shapes from fixed fractions of those sizes, so a whole object scales with a single
 * number. Only PaintDove, PaintNail, PaintHammer and PaintWheat save and restore the painter;
 * every other function leaves its last pen and brush set, so callers set their own before drawing
 * anything else. Later calls paint over earlier ones, so a scene is built back to front, sky
 * first. Star and stone placement comes from the deterministic Scatter, so a scene repaints
 * identically every time.
 */
#include "tools/ArtKit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace art {

namespace {

// Takes the colour by value, so the caller's colour keeps its own alpha; any alpha the colour
// already had is replaced, not blended.
QColor WithAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// The gradient runs along y at x = 0 in painter coordinates; because x does not change, every
// column of a filled shape gets the same colours, from `from` at `top` to `to` at `bottom`.
QLinearGradient Vertical(double top, double bottom, QColor from, QColor to) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// Same as Vertical but along x, so every row of a filled shape shades the same way from `left` to
// `right`.
QLinearGradient Horizontal(double left, double right, QColor from, QColor to) {
    QLinearGradient gradient(left, 0, right, 0);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// Angles are in degrees in Qt's y-down space, so 0 points right, 90 points down and -90 points up;
// radius 10 at -90 gives centre + (0, -10).
QPointF Polar(QPointF centre, double radius, double degrees) {
    const double a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

// A fixed sequence of numbers in 0..1, so that stars and stones fall the same each build.
double Scatter(int i, int salt) {
    // The result is the same for the same (i, salt) pair on every run. Each caller gives every
    // property its own salt, so a star's x, y, size and brightness do not move together.
    const double x = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
    // Taking the fractional part keeps the value in [0, 1) even when x is negative: x = -2.3 gives
    // -2.3 - (-3) = 0.7.
    return x - std::floor(x);
}

}  // namespace

// Looks the name up in a fixed table and copies the matching palette into *sky, so sky must point
// to a valid Sky. On an unknown name it returns false and leaves *sky as it was. Matching is exact
// and case-sensitive, so "Night" does not find "night".
bool SkyByName(const QString& name, Sky* sky) {
    struct Named {
        const char* name;
        Sky sky;
    };
    // Built once on first use. Only the "night" entry gives a fifth value, true; every other entry
    // leaves that member to Sky's default.
    static const Named skies[] = {
        {"joyful",
         {QColor(128, 170, 222), QColor(250, 228, 214), QColor(255, 250, 235),
          QColor(112, 146, 104)}},
        {"sorrowful",
         {QColor(64, 52, 104), QColor(196, 146, 164), QColor(250, 222, 222), QColor(70, 58, 80)}},
        {"glorious",
         {QColor(232, 186, 96), QColor(255, 246, 214), QColor(255, 255, 245),
          QColor(196, 164, 104)}},
        {"luminous",
         {QColor(84, 152, 214), QColor(226, 240, 250), QColor(255, 255, 255),
          QColor(104, 146, 116)}},
        {"night",
         {QColor(12, 20, 52), QColor(58, 68, 120), QColor(255, 240, 190), QColor(28, 32, 48),
          true}},
        {"passion",
         {QColor(84, 28, 44), QColor(206, 118, 92), QColor(255, 214, 176), QColor(58, 38, 40)}},
        {"dawn",
         {QColor(74, 96, 164), QColor(255, 204, 152), QColor(255, 244, 206), QColor(76, 86, 88)}},
    };
    for (const Named& named : skies) {
        // The first entry with an equal name wins, and the search stops there.
        if (name == QLatin1String(named.name)) {
            *sky = named.sky;
            return true;
        }
    }
    return false;
}

// Returns a serif font sized in pixels, not points, so text keeps its size relative to pixel-based
// artwork.
QFont SerifFont(double pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Serif"));
    // The style hint lets Qt fall back to some other serif family when the named one is not
    // installed.
    font.setStyleHint(QFont::Serif);
    // Pixel sizes must be whole numbers; lround rounds halves away from zero, so 13.5 becomes 14
    // and 13.4 becomes 13.
    font.setPixelSize(int(std::lround(pixels)));
    font.setBold(bold);
    return font;
}

// The gradient fills s.r from sky.top at its top edge to sky.horizon at its bottom edge. The sky's
// other colours are not used here.
void PaintSky(QPainter& p, const Stage& s, const Sky& sky) {
    p.fillRect(s.r, Vertical(s.r.top(), s.r.bottom(), sky.top, sky.horizon));
    // Stars appear only for palettes with the stars flag set. There are 34 of them, with 0.6
    // passed as PaintStars' belowFraction.
    if (sky.stars)
        PaintStars(p, s, 34, 0.6);
}

// Fades from alpha 230 at the centre, through 120 at 35% of the radius, to fully clear at the
// edge, whatever alpha `colour` had. The pen is turned off so the disc has no outline and blends
// into what lies beneath.
void PaintGlow(QPainter& p, QPointF centre, double radius, QColor colour) {
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, WithAlpha(colour, 230));
    glow.setColorAt(0.35, WithAlpha(colour, 120));
    glow.setColorAt(1, WithAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

// Draws `count` tapered rays evenly round the centre. Each ray is a four-sided shape: narrow at
// the inner radius and wider at the outer one. A count of zero or less draws nothing, because the
// loop never runs.
void PaintRays(QPainter& p, QPointF centre, double inner, double outer, int count, QColor colour) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double angle = 360.0 * i / count;
        // Half-width of a ray's outer end. With count 12, each ray owns a 30° slot; spread is
        // 180/12*0.45 = 6.75°, so the outer edge spans 13.5° and the inner edge spans 0.3 of that,
        // about ±2°.
        const double spread = 180.0 / count * 0.45;
        QPainterPath ray;
        ray.moveTo(Polar(centre, inner, angle - spread * 0.3));
        ray.lineTo(Polar(centre, outer, angle - spread));
        ray.lineTo(Polar(centre, outer, angle + spread));
        ray.lineTo(Polar(centre, inner, angle + spread * 0.3));
        ray.closeSubpath();
        // The fade is centred on `centre` rather than on the ray's start, so a ray is already
        // partly faded at `inner`. It reaches full transparency exactly at `outer`.
        QRadialGradient fade(centre, outer);
        fade.setColorAt(0, WithAlpha(colour, 150));
        fade.setColorAt(1, WithAlpha(colour, 0));
        p.setBrush(fade);
        p.drawPath(ray);
    }
}

// Positions repeat on every call because they come only from Scatter and the index. Calls with the
// same count and stage therefore place the same stars in the same spots.
void PaintStars(QPainter& p, const Stage& s, int count, double belowFraction) {
    for (int i = 0; i < count; ++i) {
        // The x fraction handed to At falls in 0.04..0.96. The y fraction falls in 0.03..0.03 +
        // belowFraction, so a belowFraction of 0.6 gives 0.03..0.63.
        const QPointF at = s.At(0.04 + 0.92 * Scatter(i, 1), 0.03 + belowFraction * Scatter(i, 2));
        // Size lies in 0.6..1.9, which makes the star radius size * 1.6 fall in about 0.96..3.04
        // pixels.
        const double size = 0.6 + 1.3 * Scatter(i, 3);
        // Alpha is 150 plus a truncated 0..99, so stars range from alpha 150 to 249, and none is
        // ever fully opaque.
        PaintStar(p, at, size * 1.6, 4, WithAlpha(White, 150 + int(100 * Scatter(i, 4))));
    }
}

// Fills from the bottom-left corner up to a curved ridge and back down to the bottom-right. The
// ridge starts at topFraction + 0.1 on the left and ends at topFraction + 0.08 on the right. Its
// control points sit at topFraction - 0.02, which makes the middle bulge above both ends.
void PaintHill(QPainter& p, const Stage& s, double topFraction, QColor colour) {
    QPainterPath hill;
    hill.moveTo(s.r.left(), s.r.bottom());
    hill.lineTo(s.r.left(), s.r.top() + s.H(topFraction + 0.1));
    hill.cubicTo(s.At(0.3, topFraction - 0.02), s.At(0.7, topFraction - 0.02),
                 QPointF(s.r.right(), s.r.top() + s.H(topFraction + 0.08)));
    hill.lineTo(s.r.right(), s.r.bottom());
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    // Shading starts at the ridge's nominal height in `colour` and darkens to colour.darker(150)
    // at the bottom edge.
    p.setBrush(Vertical(s.r.top() + s.H(topFraction), s.r.bottom(), colour, colour.darker(150)));
    p.drawPath(hill);
}

// Builds the star from 2 * points corners that alternate between the full radius and 42% of it,
// one step of 180/points degrees apart. With points = 5 the corners are 36° apart, and the first
// tip points straight up because the angles start at -90.
void PaintStar(QPainter& p, QPointF centre, double radius, int points, QColor colour) {
    QPainterPath star;
    for (int i = 0; i < points * 2; ++i) {
        // Even indices are tips and odd ones are the inner notches; changing 0.42 makes the star
        // fatter or thinner.
        const double r = i % 2 == 0 ? radius : radius * 0.42;
        const QPointF at = Polar(centre, r, -90.0 + 180.0 * i / points);
        if (i == 0)
            star.moveTo(at);
        else
            star.lineTo(at);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(star);
}

// Three overlapping ellipses make the lobes and a rounded bar makes the flat underside; every size
// derives from width. At width 100, h is 28, the middle lobe is 26 by 21, and the bar is 90 by 14,
// hanging from centre.y.
void PaintCloud(QPainter& p, QPointF centre, double width, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(colour, 225));
    const double h = width * 0.28;
    QPainterPath cloud;
    cloud.addEllipse(centre + QPointF(-width * 0.28, h * 0.1), width * 0.24, h * 0.55);
    cloud.addEllipse(centre + QPointF(0, -h * 0.15), width * 0.26, h * 0.75);
    cloud.addEllipse(centre + QPointF(width * 0.27, h * 0.12), width * 0.23, h * 0.5);
    cloud.addRoundedRect(QRectF(centre.x() - width * 0.45, centre.y(), width * 0.9, h * 0.5),
                         h * 0.25, h * 0.25);
    // Under the path's default odd-even rule the overlaps would become holes. Winding fill keeps
    // them solid, and simplified() merges everything into one outline.
    cloud.setFillRule(Qt::WindingFill);
    p.drawPath(cloud.simplified());
}

// `top` is the top centre of the upright; the upright's thickness is 8.5% of the height. At height
// 100 the upright is 8.5 wide, and the arm, `beam` wide and just as thick, starts 24 below the
// top.
void PaintCross(QPainter& p, QPointF top, double height, double beam, QColor colour) {
    const double thick = height * 0.085;
    const QRectF upright(top.x() - thick / 2, top.y(), thick, height);
    const QRectF arm(top.x() - beam / 2, top.y() + height * 0.24, beam, thick);
    // The wood is lit from the upper left: across the upright, down the arm.
    p.setPen(Qt::NoPen);
    p.setBrush(
        Horizontal(upright.left(), upright.right(), colour.lighter(125), colour.darker(115)));
    p.drawRect(upright);
    p.setBrush(Vertical(arm.top(), arm.bottom(), colour.lighter(125), colour.darker(115)));
    p.drawRect(arm);
    // Repaints the square where the two bars cross with a milder horizontal shade, so the arm's
    // vertical shading does not run across the upright.
    p.setBrush(
        Horizontal(upright.left(), upright.right(), colour.lighter(118), colour.darker(108)));
    p.drawRect(upright.intersected(arm));
    QPainterPath outline;
    outline.addRect(upright);
    outline.addRect(arm);
    p.setPen(QPen(colour.darker(190), std::max(1.0, thick * 0.12)));
    p.setBrush(Qt::NoBrush);
    // The outline is stroked around the union of both bars, so no line is drawn through the
    // crossing. The pen is never thinner than 1 pixel, however small the cross.
    p.drawPath(outline.simplified());
}

// All coordinates are relative to c and scaled by size, after the painter is moved to c.
// save/restore returns the caller's transform, pen and brush unchanged.
void PaintDove(QPainter& p, QPointF c, double size, bool descending) {
    p.save();
    p.translate(c);
    // Rotating by 180° turns the downward-heading dove so it flies head up.
    if (!descending)
        p.rotate(180);
    const double s = size;
    p.setPen(QPen(QColor(170, 170, 180), s * 0.02));
    p.setBrush(White);
    // Wings spread upwards to both sides, the body heading down.
    QPainterPath wings;
    // The outline goes from the body's top along the left wing to its tip and back, crosses under
    // the body, then mirrors the same curves on the right with x negated.
    wings.moveTo(0, -s * 0.05);
    wings.cubicTo(-s * 0.2, -s * 0.35, -s * 0.45, -s * 0.45, -s * 0.62, -s * 0.38);
    wings.cubicTo(-s * 0.48, -s * 0.28, -s * 0.46, -s * 0.18, -s * 0.5, -s * 0.12);
    wings.cubicTo(-s * 0.36, -s * 0.1, -s * 0.28, -s * 0.02, -s * 0.1, s * 0.05);
    wings.lineTo(s * 0.1, s * 0.05);
    wings.cubicTo(s * 0.28, -s * 0.02, s * 0.36, -s * 0.1, s * 0.5, -s * 0.12);
    wings.cubicTo(s * 0.46, -s * 0.18, s * 0.48, -s * 0.28, s * 0.62, -s * 0.38);
    wings.cubicTo(s * 0.45, -s * 0.45, s * 0.2, -s * 0.35, 0, -s * 0.05);
    p.drawPath(wings);
    // Tail above, body and head below.
    QPainterPath tail;
    tail.moveTo(-s * 0.06, -s * 0.05);
    tail.lineTo(-s * 0.12, -s * 0.3);
    tail.lineTo(s * 0.12, -s * 0.3);
    tail.lineTo(s * 0.06, -s * 0.05);
    tail.closeSubpath();
    p.drawPath(tail);
    p.drawEllipse(QPointF(0, s * 0.08), s * 0.1, s * 0.2);
    p.drawEllipse(QPointF(0, s * 0.3), s * 0.075, s * 0.08);
    // The beak is an open three-point path; filling it closes it into a triangle, and the pen is
    // off so no edge is stroked.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 150, 60));
    QPainterPath beak;
    beak.moveTo(-s * 0.025, s * 0.37);
    beak.lineTo(0, s * 0.43);
    beak.lineTo(s * 0.025, s * 0.37);
    p.drawPath(beak);
    p.restore();
}

// c is the crown's centre and h is 62% of w, with the base at c.y + h/2. Five peaks sit at quarter
// widths; at w = 100 they are at x offsets -50, -25, 0, 25 and 50. The middle peak rises 0.5h, the
// outer two 0.4h and the others 0.3h.
void PaintCrown(QPainter& p, QPointF c, double w, QColor colour) {
    const double h = w * 0.62;
    QPainterPath crown;
    const double base = c.y() + h * 0.5;
    crown.moveTo(c.x() - w / 2, base);
    crown.lineTo(c.x() - w / 2, c.y() - h * 0.1);
    for (int i = 0; i < 5; ++i) {
        const double x0 = c.x() - w / 2 + w * i / 4.0;
        const double peak =
            (i == 2) ? c.y() - h * 0.5 : (i % 2 == 0 ? c.y() - h * 0.4 : c.y() - h * 0.3);
        if (i > 0)
            crown.lineTo(x0 - w / 8, c.y() + h * 0.02);
        crown.lineTo(x0, peak);
    }
    crown.lineTo(c.x() + w / 2, base);
    crown.closeSubpath();
    p.setPen(QPen(colour.darker(170), w * 0.025));
    p.setBrush(Vertical(c.y() - h / 2, base, colour.lighter(135), colour.darker(120)));
    p.drawPath(crown);
    p.setBrush(colour.darker(110));
    p.drawRect(QRectF(c.x() - w / 2, base - h * 0.22, w, h * 0.22));
    // Repeats the peak formula of the first loop to set a pearl on each tip; both formulas must
    // change together or the pearls leave the points.
    for (int i = 0; i < 5; ++i) {
        const double x0 = c.x() - w / 2 + w * i / 4.0;
        const double peak =
            (i == 2) ? c.y() - h * 0.5 : (i % 2 == 0 ? c.y() - h * 0.4 : c.y() - h * 0.3);
        p.setBrush(White);
        p.drawEllipse(QPointF(x0, peak), w * 0.035, w * 0.035);
    }
    // Three jewels sit across the band, at -0.28w, 0 and +0.28w from the centre.
    const QColor jewels[] = {Rose, MaryBlue, QColor(70, 150, 90)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(jewels[i]);
        p.drawEllipse(QPointF(c.x() - w * 0.28 + w * 0.28 * i, base - h * 0.11), w * 0.045,
                      w * 0.045);
    }
}

// Three wobbly ellipses are twisted together, then 26 thorns are drawn around them. No brush is
// set, so only strokes are drawn.
void PaintCrownOfThorns(QPainter& p, QPointF c, double rx, double ry) {
    const QColor branch(92, 70, 44);
    p.setBrush(Qt::NoBrush);
    for (int strand = 0; strand < 3; ++strand) {
        QPainterPath ring;
        // 73 points at 5° steps cover 0..360° inclusive, so the last point lands on the first and
        // the ring closes.
        for (int i = 0; i <= 72; ++i) {
            const double a = qDegreesToRadians(5.0 * i);
            // Six bumps per turn, shifted 2.1 radians per strand so the strands cross each other.
            // The wobble widens x while it narrows y, about ±7%.
            const double wobble = 0.07 * std::sin(a * 6 + strand * 2.1);
            const QPointF at(c.x() + rx * (1 + wobble) * std::cos(a),
                             c.y() + ry * (1 - wobble) * std::sin(a));
            if (i == 0)
                ring.moveTo(at);
            else
                ring.lineTo(at);
        }
        // Strands get lighter one by one (100, 115, 130), and their width scales with rx.
        p.setPen(QPen(branch.lighter(100 + strand * 15), rx * 0.06, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(ring);
    }
    p.setPen(QPen(branch.darker(130), rx * 0.025, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 26; ++i) {
        // Thorns are about 13.8° apart, offset by 7° so none falls exactly on an axis.
        const double a = 360.0 * i / 26 + 7;
        const QPointF on =
            c + QPointF(rx * std::cos(qDegreesToRadians(a)), ry * std::sin(qDegreesToRadians(a)));
        // Even thorns point outward and odd ones inward, and each is tilted 30° from its spot on
        // the ellipse.
        const double out = (i % 2 == 0) ? 1.0 : -1.0;
        const QPointF tip = on + QPointF(out * rx * 0.16 * std::cos(qDegreesToRadians(a + 30)),
                                         out * ry * 0.3 * std::sin(qDegreesToRadians(a + 30)));
        p.drawLine(on, tip);
    }
}

// `base` is the bottom centre of the foot and h is the full height, with the width 62% of h. The
// outline runs down the left of the bowl, narrows to a stem of 0.1w, spreads to a 0.84w foot, then
// mirrors up the right side.
void PaintChalice(QPainter& p, QPointF base, double h) {
    const double w = h * 0.62;
    QPainterPath cup;
    cup.moveTo(base.x() - w / 2, base.y() - h);
    cup.cubicTo(base.x() - w / 2, base.y() - h * 0.55, base.x() - w * 0.12, base.y() - h * 0.5,
                base.x() - w * 0.07, base.y() - h * 0.48);
    cup.lineTo(base.x() - w * 0.05, base.y() - h * 0.16);
    cup.cubicTo(base.x() - w * 0.1, base.y() - h * 0.1, base.x() - w * 0.42, base.y() - h * 0.06,
                base.x() - w * 0.42, base.y());
    cup.lineTo(base.x() + w * 0.42, base.y());
    cup.cubicTo(base.x() + w * 0.42, base.y() - h * 0.06, base.x() + w * 0.1, base.y() - h * 0.1,
                base.x() + w * 0.05, base.y() - h * 0.16);
    cup.lineTo(base.x() + w * 0.07, base.y() - h * 0.48);
    cup.cubicTo(base.x() + w * 0.12, base.y() - h * 0.5, base.x() + w / 2, base.y() - h * 0.55,
                base.x() + w / 2, base.y() - h);
    cup.closeSubpath();
    p.setPen(QPen(GoldDark, h * 0.015));
    p.setBrush(Horizontal(base.x() - w / 2, base.x() + w / 2, GoldLight, GoldDark));
    p.drawPath(cup);
    p.setBrush(Gold.darker(105));
    // A knot on the stem a third of the way up, then the wine surface as a flat ellipse lying on
    // the rim.
    p.drawEllipse(QPointF(base.x(), base.y() - h * 0.33), w * 0.11, h * 0.045);
    p.setBrush(Wine);
    p.drawEllipse(QPointF(base.x(), base.y() - h), w / 2, h * 0.06);
}

// The glow is painted first and reaches 2.4 times the wafer's radius, so the wafer sits on top of
// it. A cross is pressed into the face: its upright spans ±0.55r and its bar lies 0.15r above
// centre.
void PaintHost(QPainter& p, QPointF c, double r) {
    PaintGlow(p, c, r * 2.4, QColor(255, 248, 220));
    p.setPen(QPen(QColor(214, 200, 170), r * 0.05));
    p.setBrush(QColor(252, 248, 236));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(196, 176, 140), r * 0.07));
    p.drawLine(c + QPointF(0, -r * 0.55), c + QPointF(0, r * 0.55));
    p.drawLine(c + QPointF(-r * 0.4, -r * 0.15), c + QPointF(r * 0.4, -r * 0.15));
}

void PaintLily(QPainter& p, QPointF base, double h) {
    p.setPen(QPen(Leaf, h * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem;
    stem.moveTo(base);
    stem.cubicTo(base + QPointF(-h * 0.02, -h * 0.4), base + QPointF(h * 0.03, -h * 0.6),
                 base + QPointF(0, -h * 0.78));
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(Leaf);
    for (int i = 0; i < 4; ++i) {
        // Four leaves climb the stem at 0.12, 0.26, 0.40 and 0.54 of h, alternating left and
        // right.
        const double y = -h * (0.12 + 0.14 * i);
        const double side = (i % 2 == 0) ? -1 : 1;
        QPainterPath leaf;
        leaf.moveTo(base + QPointF(0, y));
        leaf.quadTo(base + QPointF(side * h * 0.16, y - h * 0.02),
                    base + QPointF(side * h * 0.2, y - h * 0.12));
        leaf.quadTo(base + QPointF(side * h * 0.06, y - h * 0.06), base + QPointF(0, y - h * 0.03));
        p.drawPath(leaf);
    }
    const QPointF flowers[] = {base + QPointF(0, -h * 0.86), base + QPointF(-h * 0.12, -h * 0.66),
                               base + QPointF(h * 0.12, -h * 0.7)};
    for (const QPointF& f : flowers) {
        for (int petal = 0; petal < 5; ++petal) {
            // Five petals fan around straight up (-90°), 34° apart: -158, -124, -90, -56 and -22
            // degrees.
            const double a = -90 + (petal - 2) * 34.0;
            QPainterPath leaf;
            leaf.moveTo(f);
            leaf.quadTo(Polar(f, h * 0.09, a - 18), Polar(f, h * 0.14, a));
            leaf.quadTo(Polar(f, h * 0.09, a + 18), f);
            p.setPen(QPen(QColor(210, 206, 190), h * 0.006));
            p.setBrush(White);
            p.drawPath(leaf);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(232, 176, 60));
        p.drawEllipse(f + QPointF(0, -h * 0.03), h * 0.012, h * 0.012);
    }
}

// c is the heart's centre; the point is 0.55 size below it and the notch 0.28 size above. A flame
// always rises from the notch, 0.45 size tall, drawn over the heart.
void PaintHeart(QPainter& p, QPointF c, double size, bool pierced) {
    QPainterPath heart;
    heart.moveTo(c + QPointF(0, size * 0.55));
    heart.cubicTo(c + QPointF(-size * 0.75, 0), c + QPointF(-size * 0.5, -size * 0.6),
                  c + QPointF(0, -size * 0.28));
    heart.cubicTo(c + QPointF(size * 0.5, -size * 0.6), c + QPointF(size * 0.75, 0),
                  c + QPointF(0, size * 0.55));
    // The light spot is offset up and to the left of centre, giving the fill a rounded, lit look.
    QRadialGradient fill(c + QPointF(-size * 0.15, -size * 0.2), size * 0.8);
    fill.setColorAt(0, QColor(226, 96, 96));
    fill.setColorAt(1, QColor(140, 24, 40));
    p.setPen(QPen(QColor(100, 20, 30), size * 0.03));
    p.setBrush(fill);
    p.drawPath(heart);
    PaintFlame(p, c + QPointF(0, -size * 0.3), size * 0.45);
    if (!pierced)
        return;
    // The sword of sorrow, from the upper left through the heart.
    const QPointF hilt = c + QPointF(-size * 0.78, -size * 0.72);
    const QPointF tip = c + QPointF(size * 0.45, size * 0.45);
    // The blade is stroked twice on the same line, dark and wide then light and narrow, which
    // leaves a dark edge around a bright blade.
    p.setPen(QPen(QColor(90, 90, 104), size * 0.075, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(hilt, tip);
    p.setPen(QPen(QColor(226, 226, 236), size * 0.04, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(hilt, tip);
    // The crossguard is a short bar at right angles to the blade just past the hilt; the grip
    // extends back beyond the hilt.
    p.setPen(QPen(GoldDark, size * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hilt + QPointF(size * 0.02, size * 0.16), hilt + QPointF(size * 0.16, size * 0.02));
    p.setPen(QPen(Gold, size * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hilt, hilt + QPointF(-size * 0.12, -size * 0.12));
}

// `base` is the bottom of the flame and the tip lies h above it. The colour runs from deep orange
// at the base, through yellow at 60%, to pale at the tip.
void PaintFlame(QPainter& p, QPointF base, double h) {
    QPainterPath flame;
    flame.moveTo(base);
    flame.cubicTo(base + QPointF(-h * 0.38, -h * 0.2), base + QPointF(-h * 0.12, -h * 0.6),
                  base + QPointF(0, -h));
    flame.cubicTo(base + QPointF(h * 0.12, -h * 0.6), base + QPointF(h * 0.38, -h * 0.2), base);
    QLinearGradient fill(base, base + QPointF(0, -h));
    fill.setColorAt(0, QColor(230, 90, 30));
    fill.setColorAt(0.6, QColor(250, 180, 50));
    fill.setColorAt(1, QColor(255, 240, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(flame);
}

// The crescent is made by covering part of the disc with an opaque disc in `behind`, not by
// cutting it out. `behind` must match whatever is already painted there, or the covering disc will
// show.
void PaintMoon(QPainter& p, QPointF c, double r, QColor colour, QColor behind) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
    p.setBrush(behind);
    p.drawEllipse(c + QPointF(r * 0.45, -r * 0.2), r * 0.9, r * 0.9);
}

// The glow reaches 2.6 times the disc's radius and is painted first, so the solid disc sits on top
// of it.
void PaintSun(QPainter& p, QPointF c, double r, QColor colour) {
    PaintGlow(p, c, r * 2.6, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
}

// `feet` is the bottom centre and h the full height. The head radius is 7.5% of h, and the head's
// centre is h - 1.3*headR above the feet; at h = 200, headR is 15 and the centre is 180.5 above
// the feet. The parts are painted halo, gown, mantle, face, hands, so the halo ends up behind
// everything.
void PaintFigure(QPainter& p, QPointF feet, double h, QColor mantle, QColor robe, bool halo) {
    const double headR = h * 0.075;
    const QPointF head = feet + QPointF(0, -h + headR * 1.3);
    if (halo) {
        p.setPen(QPen(GoldDark, h * 0.006));
        p.setBrush(WithAlpha(GoldLight, 220));
        p.drawEllipse(head, headR * 1.75, headR * 1.75);
    }
    QPainterPath gown;
    // The gown starts at the shoulders just below the head and widens to 0.4h across at the feet.
    gown.moveTo(head + QPointF(-headR * 0.9, headR * 1.2));
    gown.cubicTo(feet + QPointF(-h * 0.14, -h * 0.55), feet + QPointF(-h * 0.2, -h * 0.2),
                 feet + QPointF(-h * 0.2, 0));
    gown.lineTo(feet + QPointF(h * 0.2, 0));
    gown.cubicTo(feet + QPointF(h * 0.2, -h * 0.2), feet + QPointF(h * 0.14, -h * 0.55),
                 head + QPointF(headR * 0.9, headR * 1.2));
    gown.closeSubpath();
    p.setPen(QPen(robe.darker(160), h * 0.006));
    p.setBrush(
        Horizontal(feet.x() - h * 0.2, feet.x() + h * 0.2, robe.lighter(115), robe.darker(125)));
    p.drawPath(gown);
    // The mantle over the head, falling to the knees on both sides.
    QPainterPath cloak;
    // The mantle's top point, 1.35 headR above the head's centre, sits slightly above h, so the
    // hood covers the crown of the head. Its inner edges meet under the chin to frame the face.
    cloak.moveTo(head + QPointF(0, -headR * 1.35));
    cloak.cubicTo(head + QPointF(-headR * 1.7, -headR * 1.2),
                  head + QPointF(-headR * 1.5, headR * 1.5), feet + QPointF(-h * 0.17, -h * 0.28));
    cloak.lineTo(feet + QPointF(-h * 0.06, -h * 0.3));
    cloak.cubicTo(feet + QPointF(-h * 0.08, -h * 0.6), head + QPointF(-headR * 0.2, headR * 2.2),
                  head + QPointF(0, headR * 1.9));
    cloak.cubicTo(head + QPointF(headR * 0.2, headR * 2.2), feet + QPointF(h * 0.08, -h * 0.6),
                  feet + QPointF(h * 0.06, -h * 0.3));
    cloak.lineTo(feet + QPointF(h * 0.17, -h * 0.28));
    cloak.cubicTo(head + QPointF(headR * 1.5, headR * 1.5),
                  head + QPointF(headR * 1.7, -headR * 1.2), head + QPointF(0, -headR * 1.35));
    cloak.closeSubpath();
    p.setPen(QPen(mantle.darker(170), h * 0.006));
    p.setBrush(Horizontal(feet.x() - h * 0.18, feet.x() + h * 0.18, mantle.lighter(120),
                          mantle.darker(125)));
    p.drawPath(cloak);
    p.setPen(Qt::NoPen);
    p.setBrush(Skin);
    p.drawEllipse(head, headR * 0.78, headR);
    // Hands joined in prayer.
    p.drawEllipse(feet + QPointF(0, -h * 0.56), headR * 0.4, headR * 0.6);
}

// The front elevation is fitted to f. Two steps take the bottom 13% of the height. Six shafts run
// from 34% to 87% of the height and stand on the upper step. The entablature fills 26% to 34%, and
// the triangular roof rises to the top edge, overhanging each side by 2% of the width.
void PaintTemple(QPainter& p, const QRectF& f) {
    const QColor marble(236, 228, 210);
    p.setPen(QPen(StoneDark, f.width() * 0.006));
    p.setBrush(marble.darker(108));
    p.drawRect(QRectF(f.left(), f.bottom() - f.height() * 0.08, f.width(), f.height() * 0.08));
    p.drawRect(QRectF(f.left() + f.width() * 0.03, f.bottom() - f.height() * 0.13, f.width() * 0.94,
                      f.height() * 0.05));
    const int columns = 6;
    for (int i = 0; i < columns; ++i) {
        // Column centres are spread from 8% to 92% of the width; columns - 1 gaps give 16.8%
        // spacing for six columns.
        const double x = f.left() + f.width() * (0.08 + 0.84 * i / (columns - 1));
        const double w = f.width() * 0.07;
        const QRectF shaft(x - w / 2, f.top() + f.height() * 0.34, w, f.height() * 0.53);
        p.setBrush(Horizontal(shaft.left(), shaft.right(), marble, marble.darker(125)));
        p.drawRect(shaft);
    }
    p.setBrush(marble);
    p.drawRect(QRectF(f.left(), f.top() + f.height() * 0.26, f.width(), f.height() * 0.08));
    QPainterPath roof;
    roof.moveTo(f.left() - f.width() * 0.02, f.top() + f.height() * 0.26);
    roof.lineTo(f.center().x(), f.top());
    roof.lineTo(f.right() + f.width() * 0.02, f.top() + f.height() * 0.26);
    roof.closeSubpath();
    p.setBrush(marble.darker(104));
    p.drawPath(roof);
}

// `base` is the bottom centre. A plinth takes the bottom 7% and a capital the top 6%; the shaft
// fills the 87% between them exactly, from 0.07h to 0.94h above the base.
void PaintColumn(QPainter& p, QPointF base, double h, double w) {
    const QColor marble(226, 218, 204);
    p.setPen(QPen(StoneDark, w * 0.04));
    p.setBrush(marble.darker(112));
    p.drawRect(QRectF(base.x() - w * 0.8, base.y() - h * 0.07, w * 1.6, h * 0.07));
    p.drawRect(QRectF(base.x() - w * 0.75, base.y() - h, w * 1.5, h * 0.06));
    p.setBrush(Horizontal(base.x() - w / 2, base.x() + w / 2, marble, marble.darker(130)));
    p.drawRect(QRectF(base.x() - w / 2, base.y() - h * 0.94, w, h * 0.87));
}

// The rock is painted first, then an arched doorway cut into its lower middle, then the round
// stone. The doorway is 32% of the rock's width and takes its bottom 64%.
void PaintTomb(QPainter& p, const QRectF& rock, bool open) {
    PaintRock(p, rock);
    const QRectF door(rock.center().x() - rock.width() * 0.16, rock.top() + rock.height() * 0.36,
                      rock.width() * 0.32, rock.height() * 0.64);
    QPainterPath doorway;
    doorway.moveTo(door.bottomLeft());
    doorway.lineTo(door.left(), door.top() + door.width() / 2);
    // Sweeping -180° from the 180° (left) point goes through the top to the right, giving a round
    // arch as wide as the door.
    doorway.arcTo(QRectF(door.left(), door.top(), door.width(), door.width()), 180, -180);
    doorway.lineTo(door.bottomRight());
    doorway.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(open ? QColor(22, 18, 20) : StoneDark.darker(130));
    p.drawPath(doorway);
    const double stoneR = door.width() * 0.62;
    // When open, the stone has rolled to the right of the door; when closed, it sits centred over
    // the doorway. Its bottom rests on the rock's bottom either way.
    const QPointF stone = open ? QPointF(door.right() + stoneR * 1.1, rock.bottom() - stoneR)
                               : QPointF(door.center().x(), rock.bottom() - stoneR);
    QRadialGradient round(stone - QPointF(stoneR * 0.3, stoneR * 0.3), stoneR * 1.3);
    round.setColorAt(0, Stone.lighter(130));
    round.setColorAt(1, StoneDark);
    p.setPen(QPen(StoneDark.darker(150), stoneR * 0.05));
    p.setBrush(round);
    p.drawEllipse(stone, stoneR, stoneR);
    // Only the open tomb gets light from the doorway, painted last so it lies over the dark
    // opening.
    if (open)
        PaintGlow(p, door.center(), door.width() * 0.8, QColor(255, 250, 225));
}

// `base` is the bottom centre and h the height, with the width 62% of h. The neck is 0.6w across,
// and the body bulges to about 0.5w on each side before narrowing to a 0.6w foot. Wine shows as an
// ellipse in the mouth.
void PaintJar(QPainter& p, QPointF base, double h) {
    const double w = h * 0.62;
    QPainterPath jar;
    jar.moveTo(base.x() - w * 0.3, base.y() - h);
    jar.lineTo(base.x() + w * 0.3, base.y() - h);
    jar.lineTo(base.x() + w * 0.24, base.y() - h * 0.88);
    jar.cubicTo(base.x() + w * 0.62, base.y() - h * 0.7, base.x() + w * 0.55, base.y() - h * 0.15,
                base.x() + w * 0.3, base.y());
    jar.lineTo(base.x() - w * 0.3, base.y());
    jar.cubicTo(base.x() - w * 0.55, base.y() - h * 0.15, base.x() - w * 0.62, base.y() - h * 0.7,
                base.x() - w * 0.24, base.y() - h * 0.88);
    jar.closeSubpath();
    const QColor clay(200, 170, 130);
    p.setPen(QPen(clay.darker(170), h * 0.02));
    p.setBrush(Horizontal(base.x() - w / 2, base.x() + w / 2, clay.lighter(115), clay.darker(135)));
    p.drawPath(jar);
    p.setBrush(Wine);
    p.drawEllipse(QPointF(base.x(), base.y() - h), w * 0.3, h * 0.05);
}

// Fills `area` with a gradient that darkens toward the bottom. Four rows of white crests are then
// drawn at 18%, 40%, 62% and 84% of its height.
void PaintWaves(QPainter& p, const QRectF& area, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(area.top(), area.bottom(), colour, colour.darker(140)));
    p.drawRect(area);
    p.setPen(QPen(WithAlpha(White, 170), area.height() * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 4; ++row) {
        const double y = area.top() + area.height() * (0.18 + 0.22 * row);
        QPainterPath wave;
        const double step = area.width() / 6;
        wave.moveTo(area.left(), y);
        for (int i = 0; i < 6; ++i) {
            // Each row is six full waves of width/6. Odd rows are shifted half a wave, so the
            // crests of neighbouring rows stagger.
            const double x = area.left() + step * i + (row % 2) * step * 0.5;
            wave.quadTo(x + step * 0.25, y - area.height() * 0.06, x + step * 0.5, y);
            wave.quadTo(x + step * 0.75, y + area.height() * 0.06, x + step, y);
        }
        p.drawPath(wave);
    }
}

// c is the centre of the manger and the height is 45% of w. The legs, the trough, the straw, and
// then the Child are painted, in that order.
void PaintManger(QPainter& p, QPointF c, double w) {
    const double h = w * 0.45;
    p.setPen(QPen(Wood.darker(150), w * 0.02));
    p.setBrush(Wood);
    QPainterPath legs;
    legs.moveTo(c + QPointF(-w * 0.45, h * 0.6));
    legs.lineTo(c + QPointF(-w * 0.2, -h * 0.1));
    legs.lineTo(c + QPointF(-w * 0.14, -h * 0.1));
    legs.lineTo(c + QPointF(-w * 0.38, h * 0.6));
    legs.closeSubpath();
    p.drawPath(legs);
    // The transform sends each x to 2*c.x - x, mirroring the left pair of legs about the centre
    // line: with c.x = 100, x = 55 maps to 145.
    p.drawPath(QTransform().translate(2 * c.x(), 0).scale(-1, 1).map(legs));
    QPainterPath box;
    box.moveTo(c + QPointF(-w * 0.48, -h * 0.35));
    box.lineTo(c + QPointF(w * 0.48, -h * 0.35));
    box.lineTo(c + QPointF(w * 0.34, h * 0.15));
    box.lineTo(c + QPointF(-w * 0.34, h * 0.15));
    box.closeSubpath();
    p.setBrush(Horizontal(c.x() - w / 2, c.x() + w / 2, WoodLight, Wood));
    p.drawPath(box);
    // Straw, and the Child wrapped in white with a halo.
    p.setPen(QPen(QColor(226, 196, 110), w * 0.012));
    for (int i = 0; i < 14; ++i) {
        const double x = c.x() - w * 0.44 + w * 0.88 * i / 13.0;
        p.drawLine(QPointF(x, c.y() - h * 0.35),
                   QPointF(x + w * 0.05 * (i % 3 - 1), c.y() - h * 0.52));
    }
    const QPointF child = c + QPointF(0, -h * 0.55);
    PaintGlow(p, child, w * 0.45, QColor(255, 246, 210));
    p.setPen(QPen(QColor(200, 196, 186), w * 0.008));
    p.setBrush(White);
    p.drawEllipse(child, w * 0.2, h * 0.16);
    p.setBrush(Skin);
    p.drawEllipse(child + QPointF(-w * 0.19, -h * 0.02), w * 0.06, w * 0.06);
}

// The nail is drawn pointing down from `head` and then turned by `angle` degrees about the head,
// clockwise on screen. The shank narrows to a point at `length`, and the flat cap sits on top.
// save/restore returns the caller's painter state.
void PaintNail(QPainter& p, QPointF head, double length, double angle) {
    p.save();
    p.translate(head);
    p.rotate(angle);
    p.setPen(QPen(QColor(60, 58, 60), length * 0.02));
    p.setBrush(
        Horizontal(-length * 0.05, length * 0.05, QColor(150, 146, 150), QColor(70, 68, 72)));
    QPainterPath nail;
    nail.moveTo(-length * 0.04, length * 0.06);
    nail.lineTo(-length * 0.025, length * 0.9);
    nail.lineTo(0, length);
    nail.lineTo(length * 0.025, length * 0.9);
    nail.lineTo(length * 0.04, length * 0.06);
    nail.closeSubpath();
    p.drawPath(nail);
    // The cap's corner radius is 2 pixels and does not scale with length.
    p.drawRoundedRect(QRectF(-length * 0.11, 0, length * 0.22, length * 0.07), 2, 2);
    p.restore();
}

// The hammer is drawn upright around c and turned by `angle` degrees about that point. The handle
// runs from -0.3 to +0.5 size, and the head crosses it from -0.42 to -0.27 size.
void PaintHammer(QPainter& p, QPointF c, double size, double angle) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(QPen(Wood.darker(160), size * 0.02));
    p.setBrush(Horizontal(-size * 0.05, size * 0.05, WoodLight, Wood));
    p.drawRoundedRect(QRectF(-size * 0.045, -size * 0.3, size * 0.09, size * 0.8), 3, 3);
    p.setPen(QPen(QColor(50, 50, 56), size * 0.02));
    p.setBrush(Vertical(-size * 0.42, -size * 0.26, QColor(160, 158, 164), QColor(70, 70, 76)));
    p.drawRoundedRect(QRectF(-size * 0.26, -size * 0.42, size * 0.52, size * 0.15), 2, 2);
    p.restore();
}

void PaintLadder(QPainter& p, QPointF foot, QPointF top, double w) {
    const QPointF along = top - foot;
    const double length = std::hypot(along.x(), along.y());
    // A vector at right angles to the ladder, w/2 long, that sets the two rails apart; length
    // divides here, so foot and top must differ.
    const QPointF side(-along.y() / length * w / 2, along.x() / length * w / 2);
    p.setPen(QPen(Wood.darker(130), w * 0.14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot + side, top + side);
    p.drawLine(foot - side, top - side);
    p.setPen(QPen(WoodLight, w * 0.1, Qt::SolidLine, Qt::RoundCap));
    // Rungs are about 0.9w apart, and none is drawn on the ends. At length 90 and w 20, rungs is
    // int(90/18) = 5, which puts four rungs at 1/5 to 4/5 of the way up.
    const int rungs = int(length / (w * 0.9));
    for (int i = 1; i < rungs; ++i) {
        const QPointF at = foot + along * (double(i) / rungs);
        p.drawLine(at + side, at - side);
    }
}

// Spots are added by rule: odd counts get the centre, two or more get one diagonal, four or more
// get the other diagonal, and six adds the middle of each side. So 3 is centre plus diagonal and 5
// is corners plus centre. A count of 0 leaves the face blank; 7 draws like 5 and 8 like 4.
void PaintDie(QPainter& p, QPointF c, double size, int pips) {
    p.setPen(QPen(QColor(120, 110, 100), size * 0.05));
    p.setBrush(QColor(244, 238, 226));
    p.drawRoundedRect(QRectF(c.x() - size / 2, c.y() - size / 2, size, size), size * 0.18,
                      size * 0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 36, 36));
    const double q = size * 0.26;
    QList<QPointF> spots;
    if (pips % 2 == 1)
        spots << c;
    if (pips >= 2)
        spots << c + QPointF(-q, -q) << c + QPointF(q, q);
    if (pips >= 4)
        spots << c + QPointF(q, -q) << c + QPointF(-q, q);
    if (pips == 6)
        spots << c + QPointF(-q, 0) << c + QPointF(q, 0);
    for (const QPointF& spot : spots)
        p.drawEllipse(spot, size * 0.08, size * 0.08);
}

void PaintVeil(QPainter& p, const QRectF& cloth) {
    QPainterPath veil;
    // The top edge sags slightly through the middle. The bottom edge is pulled in 4% from each
    // side and curves up a little, so the cloth seems to hang.
    veil.moveTo(cloth.topLeft());
    veil.quadTo(QPointF(cloth.center().x(), cloth.top() + cloth.height() * 0.06), cloth.topRight());
    veil.lineTo(cloth.right() - cloth.width() * 0.04, cloth.bottom());
    veil.quadTo(QPointF(cloth.center().x(), cloth.bottom() - cloth.height() * 0.06),
                QPointF(cloth.left() + cloth.width() * 0.04, cloth.bottom()));
    veil.closeSubpath();
    p.setPen(QPen(QColor(190, 180, 160), cloth.width() * 0.01));
    p.setBrush(Vertical(cloth.top(), cloth.bottom(), QColor(250, 246, 236), QColor(226, 216, 196)));
    p.drawPath(veil);
    // The holy face, shown only as a shadow on the cloth, with the crown of thorns.
    const QPointF face = cloth.center() + QPointF(0, cloth.height() * 0.04);
    const double fw = cloth.width() * 0.22;
    QRadialGradient shade(face, fw * 1.6);
    shade.setColorAt(0, QColor(150, 110, 90, 150));
    shade.setColorAt(1, QColor(150, 110, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(face, fw * 1.5, fw * 1.9);
    p.setBrush(QColor(120, 84, 66, 120));
    p.drawEllipse(face, fw * 0.72, fw);
    PaintCrownOfThorns(p, face + QPointF(0, -fw * 0.75), fw * 0.85, fw * 0.28);
    p.setPen(QPen(QColor(200, 170, 110), cloth.width() * 0.012));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(face + QPointF(0, -fw * 0.2), fw * 1.25, fw * 1.25);
}

// `base` is the foot of the trunk and h the full height. The trunk rises to 0.55h, and six leafy
// ellipses, placed by offsets in units of h, form the canopy above it.
void PaintOliveTree(QPainter& p, QPointF base, double h) {
    p.setPen(QPen(QColor(70, 56, 40), h * 0.02));
    p.setBrush(QColor(104, 82, 56));
    QPainterPath trunk;
    trunk.moveTo(base + QPointF(-h * 0.12, 0));
    trunk.cubicTo(base + QPointF(-h * 0.02, -h * 0.2), base + QPointF(-h * 0.12, -h * 0.35),
                  base + QPointF(-h * 0.04, -h * 0.55));
    trunk.lineTo(base + QPointF(h * 0.04, -h * 0.55));
    trunk.cubicTo(base + QPointF(0, -h * 0.35), base + QPointF(h * 0.1, -h * 0.2),
                  base + QPointF(h * 0.14, 0));
    trunk.closeSubpath();
    p.drawPath(trunk);
    p.setPen(Qt::NoPen);
    const QColor olive(86, 110, 76);
    const QPointF crowns[] = {{-0.2, -0.62}, {0.18, -0.64}, {0, -0.8},
                              {-0.3, -0.76}, {0.3, -0.78},  {0.05, -0.62}};
    for (int i = 0; i < 6; ++i) {
        // The three shades 90, 102 and 114 repeat, so neighbouring clumps differ.
        p.setBrush(olive.lighter(90 + 12 * (i % 3)));
        p.drawEllipse(base + QPointF(crowns[i].x() * h, crowns[i].y() * h), h * 0.2, h * 0.13);
    }
}

// c is the centre of the open book and the height is 42% of w. The red cover sits slightly larger
// than the pages. The loop draws the left page (side -1) and then its mirror image (side +1), each
// with six ruled lines. A ribbon marks the left page.
void PaintOpenBook(QPainter& p, QPointF c, double w) {
    const double h = w * 0.42;
    p.setPen(QPen(QColor(120, 40, 40), w * 0.012));
    p.setBrush(QColor(140, 40, 44));
    p.drawRoundedRect(QRectF(c.x() - w * 0.52, c.y() - h * 0.48, w * 1.04, h * 1.02), 3, 3);
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(c + QPointF(0, -h * 0.36));
        page.quadTo(c + QPointF(side * w * 0.25, -h * 0.52),
                    c + QPointF(side * w * 0.49, -h * 0.42));
        page.lineTo(c + QPointF(side * w * 0.49, h * 0.44));
        page.quadTo(c + QPointF(side * w * 0.25, h * 0.34), c + QPointF(0, h * 0.48));
        page.closeSubpath();
        p.setPen(QPen(QColor(200, 190, 170), w * 0.006));
        p.setBrush(QColor(252, 248, 236));
        p.drawPath(page);
        p.setPen(QPen(QColor(150, 140, 130), w * 0.008));
        for (int line = 0; line < 6; ++line) {
            const double y = c.y() - h * 0.22 + h * 0.11 * line;
            p.drawLine(QPointF(c.x() + side * w * 0.08, y), QPointF(c.x() + side * w * 0.42, y));
        }
    }
    p.setPen(QPen(Rose, w * 0.02));
    p.drawLine(c + QPointF(-w * 0.08, -h * 0.3), c + QPointF(-w * 0.08, -h * 0.2));
}

// The slopes start at a y fraction of 0.78 on the left and end at 0.74 on the right, with the
// summit at (peakX, peakY). The foot of each slope lies 0.3 from the summit across, passed to At.
void PaintMountain(QPainter& p, const Stage& s, double peakX, double peakY, QColor colour) {
    QPainterPath hill;
    hill.moveTo(s.r.bottomLeft());
    hill.lineTo(s.At(0, 0.78));
    hill.cubicTo(s.At(peakX - 0.3, 0.62), s.At(peakX - 0.12, peakY + 0.03), s.At(peakX, peakY));
    hill.cubicTo(s.At(peakX + 0.12, peakY + 0.03), s.At(peakX + 0.3, 0.62), s.At(1, 0.74));
    hill.lineTo(s.r.bottomRight());
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    // Shading starts lighter at the summit's height and darkens to colour.darker(150) at the
    // bottom edge.
    p.setBrush(
        Vertical(s.r.top() + s.H(peakY), s.r.bottom(), colour.lighter(115), colour.darker(150)));
    p.drawPath(hill);
}

// The ear is drawn upright from `base` and tilted by `lean` degrees about it. save/restore returns
// the caller's painter state.
void PaintWheat(QPainter& p, QPointF base, double h, double lean) {
    p.save();
    p.translate(base);
    p.rotate(lean);
    p.setPen(QPen(QColor(196, 160, 80), h * 0.02));
    p.drawLine(QPointF(0, 0), QPointF(0, -h * 0.7));
    p.setPen(QPen(QColor(170, 130, 50), h * 0.01));
    p.setBrush(QColor(232, 196, 104));
    for (int i = 0; i < 7; ++i) {
        // Seven pairs of grains run from 0.66h to 0.93h up the stalk, with a single grain capping
        // the top at 0.98h.
        const double y = -h * (0.66 + 0.045 * i);
        p.drawEllipse(QPointF(-h * 0.03, y), h * 0.026, h * 0.05);
        p.drawEllipse(QPointF(h * 0.03, y), h * 0.026, h * 0.05);
    }
    p.drawEllipse(QPointF(0, -h * 0.98), h * 0.024, h * 0.05);
    p.restore();
}

void PaintGrapes(QPainter& p, QPointF top, double size) {
    p.setPen(QPen(QColor(50, 20, 50), size * 0.02));
    p.setBrush(QColor(110, 50, 110));
    // The rows hold 4, 3, 3, 2 and 1 grapes, 13 in all, narrowing toward the bottom.
    const int rows[] = {4, 3, 3, 2, 1};
    double y = top.y();
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < rows[row]; ++i) {
            // Centres each row on top.x: a row of four sits at -0.3, -0.1, 0.1 and 0.3 size. Rows
            // are 0.17 size apart, less than a grape's 0.2 diameter, so neighbouring grapes
            // overlap.
            const double x = top.x() + (i - (rows[row] - 1) / 2.0) * size * 0.2;
            p.drawEllipse(QPointF(x, y), size * 0.1, size * 0.1);
        }
        y += size * 0.17;
    }
    p.setBrush(Leaf);
    p.setPen(Qt::NoPen);
    p.drawEllipse(top + QPointF(size * 0.25, -size * 0.14), size * 0.2, size * 0.1);
}

// c is the centre of the basin's rim, and the bowl, stem and foot hang below it. The water
// surface, the poured stream and the pitcher above and to the right are painted in that order, so
// the stream runs from the pitcher's lip down into the water.
void PaintBasin(QPainter& p, QPointF c, double w) {
    const QColor brass(186, 150, 90);
    p.setPen(QPen(brass.darker(170), w * 0.012));
    p.setBrush(Horizontal(c.x() - w / 2, c.x() + w / 2, brass.lighter(125), brass.darker(130)));
    QPainterPath bowl;
    bowl.moveTo(c + QPointF(-w / 2, 0));
    bowl.cubicTo(c + QPointF(-w * 0.45, w * 0.26), c + QPointF(w * 0.45, w * 0.26),
                 c + QPointF(w / 2, 0));
    bowl.closeSubpath();
    p.drawPath(bowl);
    p.drawRect(QRectF(c.x() - w * 0.08, c.y() + w * 0.19, w * 0.16, w * 0.1));
    p.drawEllipse(QPointF(c.x(), c.y() + w * 0.31), w * 0.22, w * 0.04);
    p.setBrush(Water.lighter(130));
    p.drawEllipse(c, w / 2, w * 0.07);
    // The pitcher pours water over the hands that wash themselves of the sentence.
    p.setPen(QPen(WithAlpha(Water.lighter(140), 210), w * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(w * 0.22, -w * 0.52), c + QPointF(w * 0.2, -w * 0.05));
    p.setPen(QPen(brass.darker(170), w * 0.012));
    p.setBrush(Horizontal(c.x() + w * 0.2, c.x() + w * 0.6, brass.lighter(125), brass.darker(120)));
    QPainterPath pitcher;
    const QPointF lip = c + QPointF(w * 0.22, -w * 0.54);
    pitcher.moveTo(lip);
    pitcher.lineTo(lip + QPointF(w * 0.12, -w * 0.08));
    pitcher.cubicTo(lip + QPointF(w * 0.08, -w * 0.3), lip + QPointF(w * 0.4, -w * 0.3),
                    lip + QPointF(w * 0.34, -w * 0.08));
    pitcher.cubicTo(lip + QPointF(w * 0.38, w * 0.06), lip + QPointF(w * 0.2, w * 0.08), lip);
    pitcher.closeSubpath();
    p.drawPath(pitcher);
}

// `top` is the centre of the neckline and the width is 90% of h. The outline goes out along the
// left sleeve, down to a hem 0.68w wide, and back up the right side. The curved neckline closes
// it, and a gold band is drawn near the hem.
void PaintTunic(QPainter& p, QPointF top, double h) {
    const double w = h * 0.9;
    QPainterPath tunic;
    tunic.moveTo(top + QPointF(-w * 0.12, 0));
    tunic.lineTo(top + QPointF(-w * 0.5, h * 0.12));
    tunic.lineTo(top + QPointF(-w * 0.45, h * 0.34));
    tunic.lineTo(top + QPointF(-w * 0.28, h * 0.3));
    tunic.lineTo(top + QPointF(-w * 0.34, h));
    tunic.lineTo(top + QPointF(w * 0.34, h));
    tunic.lineTo(top + QPointF(w * 0.28, h * 0.3));
    tunic.lineTo(top + QPointF(w * 0.45, h * 0.34));
    tunic.lineTo(top + QPointF(w * 0.5, h * 0.12));
    tunic.lineTo(top + QPointF(w * 0.12, 0));
    tunic.quadTo(top + QPointF(0, h * 0.08), top + QPointF(-w * 0.12, 0));
    tunic.closeSubpath();
    const QColor cloth(176, 60, 58);
    p.setPen(QPen(cloth.darker(170), h * 0.01));
    p.setBrush(Horizontal(top.x() - w / 2, top.x() + w / 2, cloth.lighter(120), cloth.darker(125)));
    p.drawPath(tunic);
    p.setPen(QPen(GoldLight, h * 0.012));
    p.drawLine(top + QPointF(-w * 0.32, h * 0.92), top + QPointF(w * 0.32, h * 0.92));
}

// A rounded dome fills `area`: it rises from both bottom corners to the centre of the top edge,
// lighter at the top and darker at the bottom.
void PaintRock(QPainter& p, const QRectF& area) {
    QPainterPath rock;
    rock.moveTo(area.bottomLeft());
    rock.cubicTo(QPointF(area.left(), area.top() + area.height() * 0.3),
                 QPointF(area.left() + area.width() * 0.2, area.top()),
                 QPointF(area.center().x(), area.top()));
    rock.cubicTo(QPointF(area.right() - area.width() * 0.15, area.top()),
                 QPointF(area.right(), area.top() + area.height() * 0.35), area.bottomRight());
    rock.closeSubpath();
    p.setPen(QPen(StoneDark.darker(140), area.width() * 0.008));
    p.setBrush(Vertical(area.top(), area.bottom(), Stone.lighter(112), StoneDark));
    p.drawPath(rock);
}

// The pole runs h down from poleTop with a small crossbar near its head. A white swallow-tailed
// flag flies from it between 0.1h and 0.34h, marked with a red cross.
void PaintBanner(QPainter& p, QPointF poleTop, double h) {
    p.setPen(QPen(GoldDark, h * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(poleTop, poleTop + QPointF(0, h));
    p.drawLine(poleTop + QPointF(-h * 0.06, h * 0.06), poleTop + QPointF(h * 0.06, h * 0.06));
    QPainterPath flag;
    flag.moveTo(poleTop + QPointF(0, h * 0.1));
    flag.lineTo(poleTop + QPointF(h * 0.42, h * 0.1));
    flag.lineTo(poleTop + QPointF(h * 0.34, h * 0.22));
    flag.lineTo(poleTop + QPointF(h * 0.42, h * 0.34));
    flag.lineTo(poleTop + QPointF(0, h * 0.34));
    flag.closeSubpath();
    p.setPen(QPen(QColor(200, 196, 186), h * 0.008));
    p.setBrush(White);
    p.drawPath(flag);
    p.setPen(QPen(QColor(190, 40, 50), h * 0.03));
    p.drawLine(poleTop + QPointF(h * 0.17, h * 0.13), poleTop + QPointF(h * 0.17, h * 0.31));
    p.drawLine(poleTop + QPointF(h * 0.09, h * 0.2), poleTop + QPointF(h * 0.25, h * 0.2));
}

// The scallop outline runs from its hinge, 0.4 size below c, up to the top edge and back. Five
// ribs fan out from near the hinge to the top.
void PaintShell(QPainter& p, QPointF c, double size) {
    QPainterPath shell;
    shell.moveTo(c + QPointF(0, size * 0.4));
    shell.cubicTo(c + QPointF(-size * 0.7, 0), c + QPointF(-size * 0.4, -size * 0.5),
                  c + QPointF(0, -size * 0.5));
    shell.cubicTo(c + QPointF(size * 0.4, -size * 0.5), c + QPointF(size * 0.7, 0),
                  c + QPointF(0, size * 0.4));
    p.setPen(QPen(GoldDark, size * 0.03));
    p.setBrush(Vertical(c.y() - size / 2, c.y() + size / 2, GoldLight, Gold));
    p.drawPath(shell);
    // The ribs use the outline's gold pen; i from -2 to 2 spreads their ends across ±0.32 size.
    for (int i = -2; i <= 2; ++i)
        p.drawLine(c + QPointF(0, size * 0.35), c + QPointF(i * size * 0.16, -size * 0.42));
}

// `base` is the bottom centre and the candle is 16% of h wide. The wax fills the lower 0.8h, and
// the glow is centred at 0.9h. The flame rises 0.22h from the top of the wax, so the whole candle
// reaches about 1.02h.
void PaintCandle(QPainter& p, QPointF base, double h) {
    const double w = h * 0.16;
    p.setPen(QPen(QColor(210, 200, 180), w * 0.1));
    p.setBrush(Horizontal(base.x() - w / 2, base.x() + w / 2, White, QColor(226, 216, 196)));
    p.drawRect(QRectF(base.x() - w / 2, base.y() - h * 0.8, w, h * 0.8));
    PaintGlow(p, base + QPointF(0, -h * 0.9), h * 0.35, QColor(255, 230, 160));
    PaintFlame(p, base + QPointF(0, -h * 0.8), h * 0.22);
}

// Bead sizes, pen widths and the highlight offset are fixed pixel values. Only the loop's shape
// and the pendant's length scale with rx and ry.
void PaintRosaryLoop(QPainter& p, QPointF c, double rx, double ry) {
    p.setPen(QPen(GoldDark, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rx, ry);
    for (int i = 0; i < 59; ++i) {
        // Beads are evenly spaced, starting half a step past 90°, the bottom of the loop in y-down
        // space. Beads therefore straddle the bottom point instead of sitting on it where the
        // pendant hangs.
        const double a = qDegreesToRadians(90.0 + 360.0 * (i + 0.5) / 59.0);
        const QPointF at(c.x() + rx * std::cos(a), c.y() + ry * std::sin(a));
        // Indices 5, 16, 27, 38 and 49 give five larger gold beads, one every eleven.
        const bool large = i % 11 == 5;
        QRadialGradient pearl(at - QPointF(1, 1), large ? 5 : 3.5);
        pearl.setColorAt(0, White);
        pearl.setColorAt(1, large ? Gold : QColor(200, 190, 220));
        p.setPen(QPen(GoldDark, 0.6));
        p.setBrush(pearl);
        p.drawEllipse(at, large ? 3.6 : 2.4, large ? 3.6 : 2.4);
    }
    // The pendant and the cross hang from the bottom of the loop.
    const QPointF hang(c.x(), c.y() + ry);
    p.setPen(QPen(GoldDark, 1.0));
    p.drawLine(hang, hang + QPointF(0, ry * 0.55));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(220, 214, 236));
        p.drawEllipse(hang + QPointF(0, ry * (0.12 + 0.11 * i)), 2.4, 2.4);
    }
    // The cross hangs 0.5ry below the loop, and is 0.5ry tall and 0.3ry wide.
    PaintCross(p, hang + QPointF(0, ry * 0.5), ry * 0.5, ry * 0.3, Gold);
}

// A winding road from the bottom edge up to a narrow far end near a y fraction of 0.58. Its two
// edges are joined by the short segment at the top.
void PaintPath(QPainter& p, const Stage& s, QColor colour) {
    QPainterPath road;
    road.moveTo(s.At(0.2, 1.0));
    road.cubicTo(s.At(0.45, 0.88), s.At(0.8, 0.86), s.At(0.62, 0.76));
    road.cubicTo(s.At(0.45, 0.7), s.At(0.48, 0.62), s.At(0.55, 0.58));
    road.lineTo(s.At(0.57, 0.585));
    road.cubicTo(s.At(0.52, 0.63), s.At(0.56, 0.7), s.At(0.7, 0.76));
    road.cubicTo(s.At(0.95, 0.87), s.At(0.7, 0.92), s.At(0.55, 1.0));
    road.closeSubpath();
    p.setPen(Qt::NoPen);
    // Shading starts at the far end's height and reaches `colour` at the bottom edge.
    p.setBrush(Vertical(s.r.top() + s.H(0.58), s.r.bottom(), colour.lighter(110), colour));
    p.drawPath(road);
}

// Salts 7 to 10 differ from the stars' 1 to 4, so stones do not follow the stars' pattern.
void PaintStones(QPainter& p, const Stage& s, int count) {
    p.setPen(QPen(StoneDark.darker(130), 0.8));
    for (int i = 0; i < count; ++i) {
        // Stones fall in an x range of 0.15..0.85 and a y range of 0.86..0.96, passed to At.
        const QPointF at = s.At(0.15 + 0.7 * Scatter(i, 7), 0.86 + 0.1 * Scatter(i, 8));
        // The radius is 3 to 7 pixels and does not scale with the stage. Each stone is drawn 1.4
        // times wider than it is tall, and its shade is darkened by 100 to 129.
        const double r = 3 + 4 * Scatter(i, 9);
        p.setBrush(Stone.darker(100 + int(30 * Scatter(i, 10))));
        p.drawEllipse(at, r * 1.4, r);
    }
}

}  // namespace art
