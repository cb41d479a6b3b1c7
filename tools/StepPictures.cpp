/*
 * Paints the step pictures: a frame filled from Navy to NavyDeep, an arched window showing a sky
 * and one scene, and a title plate beneath it. Scenes maps each motif name to a lambda that draws
 * with the ArtKit painters, giving positions and sizes as fractions to a Stage built from the
 * window rectangle. IsKnownMotif and PaintStepPicture both look motifs up there. PaintStepPicture
 * checks the motif and sky first, then paints the frame, the clipped sky and scene, the window
 * border again, and the title, in that order, since each layer covers the one before.
 */
#include "tools/StepPictures.h"

#include <QFontMetricsF>
#include <functional>
#include <map>

#include "tools/ArtKit.h"

namespace art {

namespace {

using Scene = std::function<void(QPainter&, const Stage&, const Sky&)>;

// Converts the centre through the stage's At and the radius through its W, and always uses the
// sky's glow colour, so a scene's glow matches its sky.
void Glow(QPainter& p, const Stage& s, const Sky& sky, double fx, double fy, double radius) {
    PaintGlow(p, s.At(fx, fy), s.W(radius), sky.glow);
}

// Shared by the three falls, which differ only in falls, the number of stones.
void FallScene(QPainter& p, const Stage& s, const Sky& sky, int falls) {
    PaintHill(p, s, 0.66, sky.ground);
    PaintPath(p, s, sky.ground.lighter(140));
    Glow(p, s, sky, 0.5, 0.35, 0.45);
    // The cross is painted in a frame turned 62 degrees anticlockwise about (0.5, 0.66), so it
    // lies almost flat. The restore undoes the turn before the crown and stones are painted.
    p.save();
    p.translate(s.At(0.5, 0.66));
    p.rotate(-62);
    PaintCross(p, QPointF(0, -s.H(0.3)), s.H(0.56), s.W(0.42), Wood);
    p.restore();
    PaintCrownOfThorns(p, s.At(0.3, 0.82), s.W(0.09), s.H(0.025));
    // One stone for each fall, each marked with its number.
    for (int i = 0; i < falls; ++i) {
        // Stones step 0.1 of the width from 0.62, so three falls give stones at 0.62, 0.72 and
        // 0.82. Each box is 0.1 wide, centred on its point, and spans 0.82 to 0.87 of the height.
        const QPointF at = s.At(0.62 + 0.1 * i, 0.86);
        PaintRock(p, QRectF(at.x() - s.W(0.05), at.y() - s.H(0.04), s.W(0.1), s.H(0.05)));
    }
}

// The common picture of the four rosary motifs: glow, rays and bead loop. The emblem is called
// last so it lies above the loop.
void RosaryOpening(QPainter& p, const Stage& s, const Sky& sky,
                   const std::function<void()>& emblem) {
    Glow(p, s, sky, 0.5, 0.42, 0.55);
    PaintRays(p, s.At(0.5, 0.42), s.W(0.2), s.W(0.62), 16, sky.glow);
    PaintRosaryLoop(p, s.At(0.5, 0.4), s.W(0.36), s.H(0.26));
    emblem();
}

// A function-local static, built once on the first call and shared by every later call. std::map
// keeps the motif names sorted and unique.
const std::map<QString, Scene>& Scenes() {
    static const std::map<QString, Scene> scenes{
        {"rosary-joyful",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             RosaryOpening(p, s, sky, [&] { PaintLily(p, s.At(0.5, 0.58), s.H(0.34)); });
         }},
        {"rosary-sorrowful",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             RosaryOpening(p, s, sky, [&] {
                 PaintCross(p, s.At(0.5, 0.24), s.H(0.3), s.W(0.2), Wood);
                 PaintCrownOfThorns(p, s.At(0.5, 0.39), s.W(0.12), s.H(0.04));
             });
         }},
        {"rosary-glorious",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             RosaryOpening(p, s, sky, [&] {
                 PaintCrown(p, s.At(0.5, 0.4), s.W(0.3), Gold);
                 // Five stars 0.08 apart, from 0.34 to 0.66 across.
                 for (int i = 0; i < 5; ++i)
                     PaintStar(p, s.At(0.34 + 0.08 * i, 0.27), s.W(0.02), 5, White);
             });
         }},
        {"rosary-luminous",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             RosaryOpening(p, s, sky, [&] {
                 PaintChalice(p, s.At(0.5, 0.55), s.H(0.2));
                 PaintHost(p, s.At(0.5, 0.29), s.W(0.06));
             });
         }},
        {"way-of-the-cross",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintMountain(p, s, 0.55, 0.38, sky.ground);
             PaintPath(p, s, sky.ground.lighter(150));
             Glow(p, s, sky, 0.55, 0.22, 0.42);
             PaintCross(p, s.At(0.55, 0.08), s.H(0.32), s.W(0.22), Wood);
             // Seven small crosses climb the path. As t runs from 0 to 1, y rises from 0.93 to
             // 0.63 and the sine term bends x, so the first cross stands at (0.3, 0.93) and the
             // last at about (0.63, 0.63).
             for (int i = 0; i < 7; ++i) {
                 const double t = i / 6.0;
                 PaintCross(p, s.At(0.3 + 0.3 * t - 0.1 * std::sin(t * 6), 0.93 - 0.3 * t),
                            s.H(0.035), s.W(0.025), Cream);
             }
         }},
        {"sign-of-the-cross",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintHill(p, s, 0.78, sky.ground);
             Glow(p, s, sky, 0.5, 0.36, 0.6);
             PaintRays(p, s.At(0.5, 0.36), s.W(0.12), s.W(0.7), 24, sky.glow);
             PaintCross(p, s.At(0.5, 0.1), s.H(0.7), s.W(0.46), Gold);
         }},
        {"queen-of-mercy",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.35, 0.6);
             for (int i = 0; i < 12; ++i) {
                 // Twelve stars on an arc from 200 to 340 degrees; dividing by 11 includes both
                 // ends. The sine is negative there, so with y growing downward the arc bows above
                 // its centre (0.5, 0.3). The first star lands near (0.2, 0.23).
                 const double a = (200 + 140.0 * i / 11) * 3.14159265 / 180;
                 PaintStar(p, s.At(0.5 + 0.32 * std::cos(a), 0.3 + 0.2 * std::sin(a)), s.W(0.025),
                           5, GoldLight);
             }
             // Moon first, then the clouds over it, then the figure, then the crown, each covering
             // what came before.
             PaintMoon(p, s.At(0.5, 0.9), s.W(0.2), GoldLight, sky.horizon);
             PaintCloud(p, s.At(0.24, 0.9), s.W(0.4), White);
             PaintCloud(p, s.At(0.78, 0.92), s.W(0.36), White);
             PaintFigure(p, s.At(0.5, 0.84), s.H(0.62), MaryBlue, White, true);
             PaintCrown(p, s.At(0.5, 0.22), s.W(0.13), Gold);
         }},
        {"empty-tomb",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintSun(p, s.At(0.72, 0.45), s.W(0.08), sky.glow);
             PaintHill(p, s, 0.56, sky.ground);
             PaintTomb(p, QRectF(s.At(0.12, 0.42), s.At(0.72, 0.86)), true);
             PaintLily(p, s.At(0.84, 0.98), s.H(0.3));
         }},
        {"annunciation",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.18, 0.4);
             PaintRays(p, s.At(0.5, 0.12), s.W(0.05), s.W(0.9), 18, sky.glow);
             PaintDove(p, s.At(0.5, 0.18), s.W(0.3), true);
             PaintHill(p, s, 0.8, sky.ground);
             PaintFigure(p, s.At(0.34, 0.96), s.H(0.5), MaryBlue, White, true);
             PaintLily(p, s.At(0.72, 0.96), s.H(0.46));
         }},
        {"visitation",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintMountain(p, s, 0.7, 0.45, sky.ground);
             Glow(p, s, sky, 0.5, 0.4, 0.4);
             PaintFigure(p, s.At(0.38, 0.95), s.H(0.52), MaryBlue, White, true);
             PaintFigure(p, s.At(0.64, 0.95), s.H(0.5), QColor(150, 90, 60), QColor(210, 180, 140),
                         true);
         }},
        {"nativity",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintStar(p, s.At(0.5, 0.12), s.W(0.08), 8, GoldLight);
             PaintGlow(p, s.At(0.5, 0.12), s.W(0.2), sky.glow);
             // A thin gold line hangs from below the star, painted before the hill and the stable
             // lines.
             p.setPen(QPen(GoldLight, 1.2));
             p.drawLine(s.At(0.5, 0.18), s.At(0.5, 0.55));
             PaintHill(p, s, 0.74, sky.ground);
             QPainterPath roof;
             roof.moveTo(s.At(0.12, 0.48));
             roof.lineTo(s.At(0.5, 0.3));
             roof.lineTo(s.At(0.88, 0.48));
             // One wood pen, 0.03 of the width wide with round caps, serves the roof and both
             // posts. The manger is painted last, above them.
             p.setPen(QPen(Wood, s.W(0.03), Qt::SolidLine, Qt::RoundCap));
             p.drawPath(roof);
             p.drawLine(s.At(0.18, 0.46), s.At(0.18, 0.84));
             p.drawLine(s.At(0.82, 0.46), s.At(0.82, 0.84));
             PaintManger(p, s.At(0.5, 0.75), s.W(0.46));
         }},
        {"presentation",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.3, 0.5);
             PaintTemple(p, QRectF(s.At(0.12, 0.16), s.At(0.88, 0.62)));
             PaintHill(p, s, 0.7, sky.ground.lighter(130));
             PaintCandle(p, s.At(0.2, 0.92), s.H(0.2));
             PaintCandle(p, s.At(0.8, 0.92), s.H(0.2));
             PaintDove(p, s.At(0.42, 0.8), s.W(0.16), false);
             PaintDove(p, s.At(0.58, 0.8), s.W(0.16), false);
         }},
        {"finding",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.3, 0.5);
             PaintTemple(p, QRectF(s.At(0.1, 0.12), s.At(0.9, 0.56)));
             PaintHill(p, s, 0.64, sky.ground.lighter(130));
             PaintOpenBook(p, s.At(0.5, 0.8), s.W(0.46));
             PaintCandle(p, s.At(0.16, 0.95), s.H(0.18));
         }},
        {"agony",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintMoon(p, s.At(0.8, 0.14), s.W(0.07), QColor(250, 240, 200), sky.top);
             PaintHill(p, s, 0.66, sky.ground);
             PaintOliveTree(p, s.At(0.22, 0.78), s.H(0.6));
             PaintRays(p, s.At(0.62, 0.05), s.W(0.02), s.H(0.6), 7, sky.glow);
             Glow(p, s, sky, 0.62, 0.55, 0.3);
             PaintRock(p, QRectF(s.At(0.42, 0.72), s.At(0.86, 0.94)));
             PaintChalice(p, s.At(0.64, 0.73), s.H(0.2));
         }},
        {"scourging",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.4, 0.45);
             PaintHill(p, s, 0.82, sky.ground);
             PaintColumn(p, s.At(0.5, 0.9), s.H(0.72), s.W(0.14));
             // With NoBrush the three ellipses, 0.03 of the height apart, stay unfilled outlines
             // across the column, and the line hangs from them.
             p.setPen(QPen(QColor(170, 140, 90), s.W(0.015)));
             p.setBrush(Qt::NoBrush);
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(s.At(0.5, 0.42 + 0.03 * i), s.W(0.085), s.H(0.012));
             p.drawLine(s.At(0.58, 0.45), s.At(0.7, 0.64));
         }},
        {"crowning",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.45, 0.5);
             // The cloth has a curved top edge and a straight bottom and is filled with no
             // outline. The pen is set afterwards for the diagonal line, and the crown of thorns
             // lies over both.
             QPainterPath cloth;
             cloth.moveTo(s.At(0.12, 0.66));
             cloth.cubicTo(s.At(0.3, 0.58), s.At(0.7, 0.58), s.At(0.88, 0.66));
             cloth.lineTo(s.At(0.8, 0.96));
             cloth.lineTo(s.At(0.2, 0.96));
             cloth.closeSubpath();
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(112, 48, 112));
             p.drawPath(cloth);
             p.setPen(QPen(QColor(120, 140, 80), s.W(0.015)));
             p.drawLine(s.At(0.22, 0.86), s.At(0.82, 0.38));
             PaintCrownOfThorns(p, s.At(0.5, 0.55), s.W(0.28), s.H(0.1));
         }},
        {"cross-carrying",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintMountain(p, s, 0.72, 0.4, sky.ground);
             PaintPath(p, s, sky.ground.lighter(150));
             Glow(p, s, sky, 0.45, 0.45, 0.4);
             // Turned 28 degrees clockwise about (0.46, 0.5), so the cross leans. The restore
             // returns the painter to unturned coordinates.
             p.save();
             p.translate(s.At(0.46, 0.5));
             p.rotate(28);
             PaintCross(p, QPointF(0, -s.H(0.32)), s.H(0.62), s.W(0.4), Wood);
             p.restore();
         }},
        {"crucifixion",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintSun(p, s.At(0.78, 0.16), s.W(0.06), QColor(250, 200, 150));
             PaintMountain(p, s, 0.5, 0.62, sky.ground);
             Glow(p, s, sky, 0.5, 0.36, 0.4);
             // The side crosses are smaller and darker, and the middle one is painted after them.
             PaintCross(p, s.At(0.22, 0.3), s.H(0.36), s.W(0.18), Wood.darker(130));
             PaintCross(p, s.At(0.78, 0.3), s.H(0.36), s.W(0.18), Wood.darker(130));
             PaintCross(p, s.At(0.5, 0.1), s.H(0.54), s.W(0.32), Wood);
             // A cream plate near the top of the middle cross. The text then goes in a box a
             // little wider and taller around the same centre, so the centred letters sit on the
             // plate.
             p.setPen(QPen(StoneDark, 0.8));
             p.setBrush(Cream);
             p.drawRect(QRectF(s.At(0.455, 0.115), s.At(0.545, 0.15)));
             p.setFont(SerifFont(s.H(0.03), true));
             p.setPen(Wine);
             p.drawText(QRectF(s.At(0.44, 0.112), s.At(0.56, 0.155)), Qt::AlignCenter,
                        QStringLiteral("INRI"));
         }},
        {"resurrection",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintSun(p, s.At(0.5, 0.3), s.W(0.12), sky.glow);
             PaintRays(p, s.At(0.5, 0.3), s.W(0.14), s.W(0.75), 20, sky.glow);
             PaintHill(p, s, 0.62, sky.ground);
             PaintTomb(p, QRectF(s.At(0.08, 0.5), s.At(0.6, 0.9)), true);
             PaintBanner(p, s.At(0.76, 0.46), s.H(0.48));
         }},
        {"ascension",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintRays(p, s.At(0.5, 0.18), s.W(0.1), s.W(0.8), 18, sky.glow);
             Glow(p, s, sky, 0.5, 0.2, 0.45);
             PaintMountain(p, s, 0.5, 0.6, sky.ground);
             PaintCloud(p, s.At(0.5, 0.3), s.W(0.6), White);
             PaintCloud(p, s.At(0.3, 0.4), s.W(0.34), White);
             PaintCloud(p, s.At(0.72, 0.42), s.W(0.3), White);
             p.setPen(Qt::NoPen);
             p.setBrush(StoneDark);
             p.drawEllipse(s.At(0.46, 0.62), s.W(0.025), s.H(0.012));
             p.drawEllipse(s.At(0.54, 0.62), s.W(0.025), s.H(0.012));
         }},
        {"pentecost",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.22, 0.5);
             PaintRays(p, s.At(0.5, 0.22), s.W(0.1), s.W(0.8), 24, sky.glow);
             PaintDove(p, s.At(0.5, 0.22), s.W(0.34), true);
             for (int i = 0; i < 12; ++i) {
                 // Twelve flames on an arc from 20 to 160 degrees about (0.5, 0.5). The sine is
                 // positive, so the arc hangs below the dove and is lowest at 0.8 of the height.
                 // The minus sign runs it from the left, near (0.16, 0.6), to the right.
                 const double a = (20 + 140.0 * i / 11) * 3.14159265 / 180;
                 PaintFlame(p, s.At(0.5 - 0.36 * std::cos(a), 0.5 + 0.3 * std::sin(a)), s.H(0.08));
             }
         }},
        {"assumption",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.35, 0.55);
             PaintRays(p, s.At(0.5, 0.35), s.W(0.15), s.W(0.75), 20, sky.glow);
             PaintCloud(p, s.At(0.5, 0.88), s.W(0.9), White);
             PaintFigure(p, s.At(0.5, 0.8), s.H(0.6), MaryBlue, White, true);
             PaintCloud(p, s.At(0.26, 0.78), s.W(0.36), White);
             PaintCloud(p, s.At(0.76, 0.8), s.W(0.34), White);
         }},
        {"coronation",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.48, 0.55);
             PaintRays(p, s.At(0.5, 0.48), s.W(0.2), s.W(0.7), 24, sky.glow);
             for (int i = 0; i < 12; ++i) {
                 // Twelve stars 30 degrees apart around (0.5, 0.48), starting at minus 90 degrees,
                 // the top, at (0.5, 0.21).
                 const double a = (360.0 * i / 12 - 90) * 3.14159265 / 180;
                 PaintStar(p, s.At(0.5 + 0.34 * std::cos(a), 0.48 + 0.27 * std::sin(a)), s.W(0.04),
                           5, White);
             }
             PaintCrown(p, s.At(0.5, 0.5), s.W(0.4), Gold);
         }},
        {"baptism",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintRays(p, s.At(0.5, 0.02), s.W(0.05), s.H(0.7), 12, sky.glow);
             PaintDove(p, s.At(0.5, 0.2), s.W(0.28), true);
             PaintHill(p, s, 0.56, sky.ground);
             PaintWaves(p, QRectF(s.At(0, 0.68), s.At(1, 1)), Water);
             PaintShell(p, s.At(0.5, 0.5), s.W(0.16));
             // A dotted, partly transparent line from under the shell down into the waves.
             p.setPen(QPen(QColor(200, 230, 255, 220), s.W(0.012), Qt::DotLine, Qt::RoundCap));
             p.drawLine(s.At(0.5, 0.58), s.At(0.5, 0.72));
         }},
        {"cana",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.4, 0.5);
             PaintHill(p, s, 0.76, sky.ground.lighter(140));
             // Six stone jars: three behind, three in front.
             for (int i = 0; i < 3; ++i)
                 PaintJar(p, s.At(0.3 + 0.2 * i, 0.72), s.H(0.2));
             // The front row is larger, 0.26 of the height against 0.2, and lower at 0.97. It is
             // painted after the back row, so it covers that row where they meet.
             for (int i = 0; i < 3; ++i)
                 PaintJar(p, s.At(0.18 + 0.32 * i, 0.97), s.H(0.26));
         }},
        {"kingdom",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintMountain(p, s, 0.4, 0.5, sky.ground);
             Glow(p, s, sky, 0.5, 0.36, 0.45);
             PaintRays(p, s.At(0.5, 0.42), s.W(0.16), s.W(0.6), 16, sky.glow);
             PaintOpenBook(p, s.At(0.5, 0.42), s.W(0.5));
             // Nine stalks 0.1 apart, from 0.1 to 0.9, leaning from -12 to 12 in steps of 3.
             for (int i = 0; i < 9; ++i)
                 PaintWheat(p, s.At(0.1 + 0.1 * i, 1.0), s.H(0.26), -12 + 3 * i);
         }},
        {"transfiguration",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintRays(p, s.At(0.5, 0.3), s.W(0.1), s.W(0.85), 28, sky.glow);
             Glow(p, s, sky, 0.5, 0.3, 0.5);
             PaintMountain(p, s, 0.5, 0.5, sky.ground);
             PaintCloud(p, s.At(0.5, 0.16), s.W(0.5), White);
             PaintFigure(p, s.At(0.5, 0.52), s.H(0.34), White, QColor(236, 232, 220), true);
         }},
        {"eucharist",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.3, 0.5);
             PaintRays(p, s.At(0.5, 0.26), s.W(0.1), s.W(0.6), 24, sky.glow);
             PaintHost(p, s.At(0.5, 0.26), s.W(0.1));
             PaintChalice(p, s.At(0.5, 0.86), s.H(0.4));
             PaintWheat(p, s.At(0.18, 0.96), s.H(0.4), -8);
             PaintWheat(p, s.At(0.24, 0.96), s.H(0.36), 4);
             PaintGrapes(p, s.At(0.8, 0.66), s.W(0.22));
         }},
        {"condemned",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintTemple(p, QRectF(s.At(0.06, 0.08), s.At(0.94, 0.6)));
             PaintHill(p, s, 0.66, sky.ground.lighter(150));
             Glow(p, s, sky, 0.45, 0.72, 0.3);
             PaintBasin(p, s.At(0.42, 0.8), s.W(0.4));
         }},
        {"takes-the-cross",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintHill(p, s, 0.7, sky.ground);
             PaintPath(p, s, sky.ground.lighter(150));
             Glow(p, s, sky, 0.5, 0.36, 0.45);
             p.save();
             p.translate(s.At(0.5, 0.48));
             p.rotate(14);
             PaintCross(p, QPointF(0, -s.H(0.38)), s.H(0.72), s.W(0.46), Wood);
             p.restore();
             PaintCrownOfThorns(p, s.At(0.5, 0.9), s.W(0.1), s.H(0.025));
         }},
        {"first-fall",
         [](QPainter& p, const Stage& s, const Sky& sky) { FallScene(p, s, sky, 1); }},
        {"second-fall",
         [](QPainter& p, const Stage& s, const Sky& sky) { FallScene(p, s, sky, 2); }},
        {"third-fall",
         [](QPainter& p, const Stage& s, const Sky& sky) { FallScene(p, s, sky, 3); }},
        {"meets-his-mother",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.5, 0.5);
             PaintRays(p, s.At(0.5, 0.5), s.W(0.16), s.W(0.6), 16, sky.glow);
             PaintHeart(p, s.At(0.52, 0.52), s.W(0.32), true);
             PaintLily(p, s.At(0.18, 0.98), s.H(0.3));
             PaintLily(p, s.At(0.84, 0.98), s.H(0.26));
         }},
        {"cyrenian",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintHill(p, s, 0.72, sky.ground);
             PaintPath(p, s, sky.ground.lighter(150));
             Glow(p, s, sky, 0.55, 0.4, 0.4);
             PaintFigure(p, s.At(0.66, 0.92), s.H(0.5), QColor(120, 100, 70), QColor(190, 170, 130),
                         false);
             p.save();
             p.translate(s.At(0.5, 0.5));
             p.rotate(32);
             PaintCross(p, QPointF(0, -s.H(0.34)), s.H(0.66), s.W(0.4), Wood);
             p.restore();
         }},
        {"veronica",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.45, 0.55);
             PaintVeil(p, QRectF(s.At(0.14, 0.16), s.At(0.86, 0.86)));
         }},
        {"women",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintMountain(p, s, 0.7, 0.42, sky.ground);
             Glow(p, s, sky, 0.5, 0.45, 0.4);
             PaintFigure(p, s.At(0.26, 0.96), s.H(0.46), QColor(110, 80, 120),
                         QColor(200, 180, 170), false);
             PaintFigure(p, s.At(0.5, 0.94), s.H(0.5), QColor(80, 90, 120), QColor(210, 200, 180),
                         false);
             PaintFigure(p, s.At(0.74, 0.96), s.H(0.46), QColor(130, 90, 70), QColor(200, 190, 160),
                         false);
         }},
        {"stripped",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.4, 0.5);
             PaintHill(p, s, 0.78, sky.ground);
             PaintTunic(p, s.At(0.5, 0.14), s.H(0.56));
             PaintDie(p, s.At(0.34, 0.86), s.W(0.1), 5);
             PaintDie(p, s.At(0.5, 0.9), s.W(0.1), 3);
             PaintDie(p, s.At(0.66, 0.86), s.W(0.1), 6);
         }},
        {"nailed",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             Glow(p, s, sky, 0.5, 0.45, 0.5);
             // Turned 90 degrees about the centre, so the cross lies on its side. Its length
             // therefore comes from the width and its arm span from the height.
             p.save();
             p.translate(s.At(0.5, 0.5));
             p.rotate(90);
             PaintCross(p, QPointF(0, -s.W(0.44)), s.W(0.88), s.H(0.36), Wood);
             p.restore();
             // Three nails fanned at -20, 0 and 20.
             PaintNail(p, s.At(0.3, 0.26), s.H(0.22), -20);
             PaintNail(p, s.At(0.5, 0.22), s.H(0.24), 0);
             PaintNail(p, s.At(0.7, 0.26), s.H(0.22), 20);
             PaintHammer(p, s.At(0.5, 0.8), s.W(0.3), -35);
         }},
        {"dies",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             // The dark moon has nearly the sun's radius, 0.068 against 0.07 of the width, and the
             // same centre, so only a thin rim of the sun shows.
             PaintSun(p, s.At(0.22, 0.16), s.W(0.07), QColor(180, 140, 120));
             PaintMoon(p, s.At(0.22, 0.16), s.W(0.068), QColor(40, 36, 50), QColor(40, 36, 50));
             PaintMountain(p, s, 0.5, 0.66, sky.ground);
             Glow(p, s, sky, 0.5, 0.3, 0.35);
             PaintCross(p, s.At(0.5, 0.08), s.H(0.6), s.W(0.36), Wood);
         }},
        {"taken-down",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintMountain(p, s, 0.5, 0.7, sky.ground);
             Glow(p, s, sky, 0.5, 0.3, 0.4);
             PaintCross(p, s.At(0.5, 0.08), s.H(0.66), s.W(0.4), Wood);
             PaintLadder(p, s.At(0.76, 0.86), s.At(0.56, 0.14), s.W(0.08));
             // A curved top between the arms, narrowing to a flat bottom at 0.62 of the height,
             // filled white with a thin grey edge.
             QPainterPath shroud;
             shroud.moveTo(s.At(0.32, 0.25));
             shroud.quadTo(s.At(0.5, 0.34), s.At(0.68, 0.25));
             shroud.lineTo(s.At(0.66, 0.3));
             shroud.quadTo(s.At(0.6, 0.5), s.At(0.56, 0.62));
             shroud.lineTo(s.At(0.44, 0.62));
             shroud.quadTo(s.At(0.4, 0.5), s.At(0.34, 0.3));
             shroud.closeSubpath();
             p.setPen(QPen(QColor(200, 196, 186), 1.0));
             p.setBrush(White);
             p.drawPath(shroud);
         }},
        {"buried",
         [](QPainter& p, const Stage& s, const Sky& sky) {
             PaintMoon(p, s.At(0.78, 0.14), s.W(0.06), QColor(250, 240, 200), sky.top);
             PaintHill(p, s, 0.5, sky.ground);
             PaintTomb(p, QRectF(s.At(0.14, 0.4), s.At(0.86, 0.88)), false);
             PaintLily(p, s.At(0.12, 0.99), s.H(0.24));
         }},
    };
    return scenes;
}

// The arched window: a rounded top over straight sides.
QPainterPath ArchedWindow(const QRectF& r) {
    // The arc's box is twice the rise tall, so the top is a half ellipse. Starting at 180 degrees
    // and sweeping -180 takes it from the left side over the top to the right. A 300-wide box
    // gives a rise of 108, where the straight sides end.
    const double rise = r.width() * 0.36;
    QPainterPath window;
    window.moveTo(r.bottomLeft());
    window.lineTo(r.left(), r.top() + rise);
    window.arcTo(QRectF(r.left(), r.top(), r.width(), rise * 2), 180, -180);
    window.lineTo(r.bottomRight());
    window.closeSubpath();
    return window;
}

// The gradient runs down the frame's height. The inner rectangles sit 2.5 and 4.5 pixels in, on
// half pixels, so each 1-pixel line covers a single pixel row. The window outline is a thick gold
// stroke under a thin light one. PaintStepPicture draws the same outline again so that it lies
// above the sky and scene painted inside the window.
void PaintFrame(QPainter& p, const QRectF& outer, const QPainterPath& window) {
    p.setPen(Qt::NoPen);
    QLinearGradient mat(0, 0, 0, outer.height());
    mat.setColorAt(0, Navy);
    mat.setColorAt(1, NavyDeep);
    p.fillRect(outer, mat);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(GoldDark, 1.0));
    p.drawRect(outer.adjusted(2.5, 2.5, -2.5, -2.5));
    p.setPen(QPen(Gold, 1.0));
    p.drawRect(outer.adjusted(4.5, 4.5, -4.5, -4.5));
    p.setPen(QPen(Gold, 3.0));
    p.drawPath(window);
    p.setPen(QPen(GoldLight, 1.0));
    p.drawPath(window);
}

// A rule across the plate's top, 30 pixels in from each end, with a small star at its centre, then
// the text below it. A single entry is wrapped in bold 17. With more entries, only the first two
// are drawn: the first at 13 in the top 42 percent, the second bold at 16 from 40 percent down, so
// the two boxes overlap slightly.
void PaintTitle(QPainter& p, const QRectF& plate, const QStringList& title) {
    p.setPen(Gold);
    p.drawLine(QPointF(plate.left() + 30, plate.top() + 2),
               QPointF(plate.right() - 30, plate.top() + 2));
    PaintStar(p, QPointF(plate.center().x(), plate.top() + 2), 3.5, 4, GoldLight);
    const QRectF text = plate.adjusted(4, 6, -4, -2);
    if (title.size() == 1) {
        p.setFont(SerifFont(17, true));
        p.setPen(Cream);
        p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, title.first());
        return;
    }
    p.setFont(SerifFont(13, false));
    p.setPen(GoldLight);
    p.drawText(QRectF(text.left(), text.top(), text.width(), text.height() * 0.42), Qt::AlignCenter,
               title.at(0));
    p.setFont(SerifFont(16, true));
    p.setPen(Cream);
    p.drawText(
        QRectF(text.left(), text.top() + text.height() * 0.4, text.width(), text.height() * 0.6),
        Qt::AlignCenter, title.at(1));
}

}  // namespace

// Lets callers check a motif name without painting.
bool IsKnownMotif(const QString& motif) {
    return Scenes().count(motif) != 0;
}

// Returns a null image, with the reason in error, for an unknown motif or sky; error is written
// only then.
QImage PaintStepPicture(const QString& motif, const QString& skyName, const QStringList& title,
                        QString* error) {
    const auto scene = Scenes().find(motif);
    if (scene == Scenes().end()) {
        *error = QStringLiteral("unknown motif \"%1\"").arg(motif);
        return {};
    }
    Sky sky;
    if (!SkyByName(skyName, &sky)) {
        *error = QStringLiteral("unknown sky \"%1\"").arg(skyName);
        return {};
    }
    // No alpha channel: the frame fills every pixel before anything else is painted.
    QImage image(StepPictureWidth, StepPictureHeight, QImage::Format_RGB32);
    const QRectF outer(0, 0, StepPictureWidth, StepPictureHeight);
    // The window keeps 14 pixels from the left, right and top edges and is 280 tall, so it ends at
    // y 294.
    const QRectF windowRect(14, 14, StepPictureWidth - 28, 280);
    const QPainterPath window = ArchedWindow(windowRect);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintFrame(p, outer, window);
    // Clipped to the window, so sky, glows and scene shapes reaching beyond it stop at its
    // outline. The restore drops the clip before the border and title.
    p.save();
    p.setClipPath(window);
    const Stage stage{windowRect};
    PaintSky(p, stage, sky);
    scene->second(p, stage, sky);
    p.restore();
    // The border again, with PaintFrame's two pens, over the edges of the scene.
    p.setPen(QPen(Gold, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(window);
    p.setPen(QPen(GoldLight, 1.0));
    p.drawPath(window);
    // The plate starts 4 pixels below the window, at 298, and ends 10 pixels above the bottom, 10
    // pixels in from each side.
    PaintTitle(p,
               QRectF(10, windowRect.bottom() + 4, StepPictureWidth - 20,
                      StepPictureHeight - windowRect.bottom() - 14),
               title);
    return image;
}

}  // namespace art
