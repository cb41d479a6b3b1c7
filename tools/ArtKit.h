#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

// The drawing pieces of the devotional pictures: skies, light, hills and the symbols
// (cross, dove, crown, chalice, lily, figures ...). Each piece draws itself into a stage,
// the arched window of a picture, in fractions of its width and height, so that a scene
// reads as a list of placed symbols.
namespace art {

const QColor Gold(204, 168, 82);
const QColor GoldLight(240, 216, 140);
const QColor GoldDark(128, 96, 36);
const QColor Cream(250, 243, 224);
const QColor Navy(24, 40, 64);
const QColor NavyDeep(14, 26, 42);
const QColor Wood(118, 78, 48);
const QColor WoodLight(160, 112, 70);
const QColor Stone(150, 146, 140);
const QColor StoneDark(96, 92, 90);
const QColor Skin(232, 200, 170);
const QColor MaryBlue(58, 98, 170);
const QColor Rose(176, 72, 82);
const QColor Leaf(78, 120, 70);
const QColor White(252, 250, 246);
const QColor Wine(120, 24, 48);
const QColor Water(86, 150, 196);

// The arched window of a picture, with positions in fractions of it.
struct Stage {
    QRectF r;
    QPointF At(double fx, double fy) const {
        return {r.left() + fx * r.width(), r.top() + fy * r.height()};
    }
    double W(double f) const { return f * r.width(); }
    double H(double f) const { return f * r.height(); }
};

// The colours of a sky: top to horizon, the light about the symbol, the ground.
struct Sky {
    QColor top;
    QColor horizon;
    QColor glow;
    QColor ground;
    bool stars = false;
};

// A sky by name (joyful, sorrowful, glorious, luminous, night, passion, dawn); false for
// a name it does not know.
bool SkyByName(const QString& name, Sky* sky);

QFont SerifFont(double pixels, bool bold);

void PaintSky(QPainter& p, const Stage& s, const Sky& sky);
void PaintGlow(QPainter& p, QPointF centre, double radius, QColor colour);
void PaintRays(QPainter& p, QPointF centre, double inner, double outer, int count, QColor colour);
void PaintStars(QPainter& p, const Stage& s, int count, double belowFraction);
void PaintHill(QPainter& p, const Stage& s, double topFraction, QColor colour);
void PaintStar(QPainter& p, QPointF centre, double radius, int points, QColor colour);
void PaintCloud(QPainter& p, QPointF centre, double width, QColor colour);

void PaintCross(QPainter& p, QPointF top, double height, double beam, QColor colour);
void PaintDove(QPainter& p, QPointF centre, double size, bool descending);
void PaintCrown(QPainter& p, QPointF centre, double width, QColor colour);
void PaintCrownOfThorns(QPainter& p, QPointF centre, double rx, double ry);
void PaintChalice(QPainter& p, QPointF base, double height);
void PaintHost(QPainter& p, QPointF centre, double radius);
void PaintLily(QPainter& p, QPointF base, double height);
void PaintHeart(QPainter& p, QPointF centre, double size, bool pierced);
void PaintFlame(QPainter& p, QPointF base, double height);
void PaintMoon(QPainter& p, QPointF centre, double radius, QColor colour, QColor behind);
void PaintSun(QPainter& p, QPointF centre, double radius, QColor colour);
void PaintFigure(QPainter& p, QPointF feet, double height, QColor mantle, QColor robe, bool halo);
void PaintTemple(QPainter& p, const QRectF& front);
void PaintColumn(QPainter& p, QPointF base, double height, double width);
void PaintTomb(QPainter& p, const QRectF& rock, bool open);
void PaintJar(QPainter& p, QPointF base, double height);
void PaintWaves(QPainter& p, const QRectF& area, QColor colour);
void PaintManger(QPainter& p, QPointF centre, double width);
void PaintNail(QPainter& p, QPointF head, double length, double angleDegrees);
void PaintHammer(QPainter& p, QPointF centre, double size, double angleDegrees);
void PaintLadder(QPainter& p, QPointF foot, QPointF top, double width);
void PaintDie(QPainter& p, QPointF centre, double size, int pips);
void PaintVeil(QPainter& p, const QRectF& cloth);
void PaintOliveTree(QPainter& p, QPointF base, double height);
void PaintOpenBook(QPainter& p, QPointF centre, double width);
void PaintMountain(QPainter& p, const Stage& s, double peakX, double peakY, QColor colour);
void PaintWheat(QPainter& p, QPointF base, double height, double leanDegrees);
void PaintGrapes(QPainter& p, QPointF top, double size);
void PaintBasin(QPainter& p, QPointF centre, double width);
void PaintTunic(QPainter& p, QPointF top, double height);
void PaintRock(QPainter& p, const QRectF& area);
void PaintBanner(QPainter& p, QPointF poleTop, double height);
void PaintShell(QPainter& p, QPointF centre, double size);
void PaintCandle(QPainter& p, QPointF base, double height);
void PaintRosaryLoop(QPainter& p, QPointF centre, double rx, double ry);
void PaintPath(QPainter& p, const Stage& s, QColor colour);
void PaintStones(QPainter& p, const Stage& s, int count);

}  // namespace art
