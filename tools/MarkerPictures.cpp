/*
 * Paints the rosary and stations pictures and the two light markers that move over them. Marker
 * positions arrive in twips, relative to each marker kind's own origin. BeadCentre and
 * StationCentre turn those positions into pixel centres inside the picture, so beads and niches
 * are drawn at the positions the tables give.
 */
#include "tools/MarkerPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "tools/ArtKit.h"

namespace art {

namespace {

// Positions are in twips, 15 to a pixel. The picture and the two marker kinds each have their own
// origin in twips, and each centre is shifted by the difference between its marker's origin and
// the picture's.
constexpr double TwipsPerPixel = 15.0;
constexpr int PictureLeft = 6660, PictureTop = 6660;
constexpr int BeadOriginLeft = 6450, BeadOriginTop = 6660;
constexpr int StationOriginLeft = 6675, StationOriginTop = 6600;
constexpr int BeadMarkerTwips = 135;
constexpr int StationMarkerWidthTwips = 390, StationMarkerHeightTwips = 600;

constexpr double SmallBeadRadius = 3.2;
constexpr double LargeBeadRadius = 4.1;

QImage Transparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A bead of rose quartz: an opaque rim, a translucent heart through which the marker
// shines, and a spot of light.
void PaintBead(QPainter& p, QPointF centre, double radius, QColor stone) {
    // The gradient runs from alpha 60 at the heart to an opaque darker stone at the rim. Even the
    // heart keeps some alpha, which the files check's 3 x 3 test under each marker needs.
    QRadialGradient body(centre, radius);
    body.setColorAt(0.0, QColor(255, 250, 240, 60));
    body.setColorAt(0.6, QColor(stone.red(), stone.green(), stone.blue(), 120));
    body.setColorAt(1.0, stone.darker(130));
    p.setPen(QPen(GoldDark, 0.7));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(centre + QPointF(-radius * 0.4, -radius * 0.4), radius * 0.28, radius * 0.28);
}

// The beads in the order they are prayed, with the medal where the loop closes.
QList<QPointF> LoopPoints(const PrayerState& t, QPointF medal) {
    // The loop starts and ends at the medal. It takes the ten small beads of the first decade,
    // then, for each later decade, its large bead and ten small ones: 56 points in all. Large bead
    // 0 is left out, since it hangs on the pendant. At least 50 small and 5 large positions are
    // read.
    QList<QPointF> points{medal};
    for (int decade = 0; decade < 5; ++decade) {
        if (decade > 0)
            points.append(BeadCentre(t.LargeBeadPos[decade]));
        for (int bead = 0; bead < 10; ++bead)
            points.append(BeadCentre(t.SmallBeadPos[decade * 10 + bead]));
    }
    points.append(medal);
    return points;
}

}  // namespace

QPointF BeadCentre(const MarkerPos& position) {
    // For example, left 300 and top 150 give x = (300 + 6450 - 6660 + 67.5) / 15 = 10.5 and y =
    // (150 + 67.5) / 15 = 14.5, the marker's middle in pixels.
    return {(position.left + BeadOriginLeft - PictureLeft + BeadMarkerTwips / 2.0) / TwipsPerPixel,
            (position.top + BeadOriginTop - PictureTop + BeadMarkerTwips / 2.0) / TwipsPerPixel};
}

QPointF StationCentre(const MarkerPos& position) {
    // Same scheme with a 390 x 600 twip marker: left 0 and top 0 give (0 + 15 + 195) / 15 = 14 and
    // (0 - 60 + 300) / 15 = 16.
    return {(position.left + StationOriginLeft - PictureLeft + StationMarkerWidthTwips / 2.0) /
                TwipsPerPixel,
            (position.top + StationOriginTop - PictureTop + StationMarkerHeightTwips / 2.0) /
                TwipsPerPixel};
}

QImage PaintRosaryPicture(const PrayerState& t) {
    QImage image = Transparent(MarkerPictureWidth, MarkerPictureHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF first = BeadCentre(t.SmallBeadPos[0]);
    const QPointF last = BeadCentre(t.SmallBeadPos[49]);
    const QPointF pendantTop = BeadCentre(t.LargeBeadPos[0]);
    // The medal sits midway between the first and the fiftieth small bead, two pixels below the
    // first.
    const QPointF medal((first.x() + last.x()) / 2, first.y() + 2);

    // The chain: round the loop, and down the pendant from the medal to the cross.
    const double crossTop = pendantTop.y() + 43;
    // The chain is drawn first, so the beads painted after it cover it.
    p.setPen(QPen(Gold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(LoopPoints(t, medal));
    p.drawLine(medal, QPointF(medal.x(), crossTop));

    // The pendant: the bead of the first decade's Our Father, the three Hail Marys, the
    // Our Father of the beginning and the cross.
    const QColor rose(214, 150, 164);
    PaintBead(p, pendantTop, LargeBeadRadius, rose);
    // Below the pendant's top bead, three small beads 8 pixels apart start 11 pixels down. A
    // slightly smaller large bead follows at 36 and the cross at 43, all on the medal's vertical.
    for (int i = 0; i < 3; ++i)
        PaintBead(p, QPointF(medal.x(), pendantTop.y() + 11 + 8 * i), 3.0, rose);
    PaintBead(p, QPointF(medal.x(), pendantTop.y() + 36), LargeBeadRadius - 0.6, rose);
    PaintCross(p, QPointF(medal.x(), crossTop), 22, 13, Gold);

    for (int i = 1; i < 5; ++i)
        PaintBead(p, BeadCentre(t.LargeBeadPos[i]), LargeBeadRadius, rose);
    for (const MarkerPos& small : t.SmallBeadPos)
        PaintBead(p, BeadCentre(small), SmallBeadRadius, rose);

    // The medal where the loop closes, with the Virgin's initial.
    p.setPen(QPen(GoldDark, 0.8));
    p.setBrush(GoldLight);
    p.drawEllipse(medal, 4.2, 5.0);
    p.setPen(QPen(GoldDark, 0.9));
    p.drawLine(medal + QPointF(-1.8, 2), medal + QPointF(-1.8, -2));
    p.drawLine(medal + QPointF(1.8, 2), medal + QPointF(1.8, -2));
    p.drawLine(medal + QPointF(-1.8, -2), medal + QPointF(0, 0.5));
    p.drawLine(medal + QPointF(1.8, -2), medal + QPointF(0, 0.5));
    return image;
}

QImage PaintStationsPicture(const PrayerState& t) {
    QImage image = Transparent(MarkerPictureWidth, MarkerPictureHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A ground line under each row, the way along which the stations stand.
    for (int row = 0; row < 2; ++row) {
        // Each row holds seven stations. The line runs 16 pixels past the first and last station
        // and lies 1.5 pixels above the bottom edge of a marker centred on the row's first
        // station.
        const QPointF left = StationCentre(t.StationPos[row * 7]);
        const QPointF right = StationCentre(t.StationPos[row * 7 + 6]);
        const double y = left.y() + StationMarkerHeight / 2.0 - 1.5;
        p.setPen(QPen(GoldDark, 1.0));
        p.drawLine(QPointF(left.x() - 16, y), QPointF(right.x() + 16, y));
    }
    const QFont numberFont = SerifFont(11, true);
    for (int k = 0; k < 14; ++k) {
        const QPointF c = StationCentre(t.StationPos[k]);
        // An arched niche a little smaller than the marker, so that the marker's light
        // shows round it and through it.
        const QRectF niche(c.x() - 11, c.y() - 18, 22, 36);
        // The sides rise to 11 pixels below the niche's top. A half ellipse 22 pixels high, swept
        // from 180 degrees by -180 over the top, then joins them; its centre is at that same
        // height.
        QPainterPath arch;
        arch.moveTo(niche.bottomLeft());
        arch.lineTo(niche.left(), niche.top() + 11);
        arch.arcTo(QRectF(niche.left(), niche.top(), niche.width(), 22), 180, -180);
        arch.lineTo(niche.bottomRight());
        arch.closeSubpath();
        p.setPen(QPen(Gold, 1.6));
        p.setBrush(QColor(18, 33, 54, 80));
        p.drawPath(arch);
        PaintCross(p, QPointF(c.x(), niche.top() + 5), 13, 8, GoldLight);
        p.setFont(numberFont);
        p.setPen(Cream);
        // The number's band is 14 pixels tall, ends a pixel above the niche's foot, and is 2
        // pixels wider than the niche on each side.
        p.drawText(QRectF(niche.left() - 2, niche.bottom() - 15, niche.width() + 4, 14),
                   Qt::AlignCenter, QString::number(k + 1));
    }
    return image;
}

QImage PaintBeadMarker() {
    QImage image = Transparent(BeadMarkerSize, BeadMarkerSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A light disc filling the square: near white at the centre, yellow halfway, orange at the
    // edge.
    const QPointF c(BeadMarkerSize / 2.0, BeadMarkerSize / 2.0);
    QRadialGradient light(c, BeadMarkerSize / 2.0);
    light.setColorAt(0.0, QColor(255, 255, 240));
    light.setColorAt(0.5, QColor(255, 236, 40));
    light.setColorAt(1.0, QColor(255, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(c, BeadMarkerSize / 2.0, BeadMarkerSize / 2.0);
    return image;
}

QImage PaintStationMarker() {
    QImage image = Transparent(StationMarkerWidth, StationMarkerHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, StationMarkerWidth, StationMarkerHeight);
    QRadialGradient light(all.center(), StationMarkerHeight * 0.6);
    light.setColorAt(0.0, QColor(255, 250, 220));
    light.setColorAt(0.5, QColor(255, 218, 90));
    light.setColorAt(1.0, QColor(255, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    // Inset by half a pixel so the antialiased outline stays inside the image.
    p.drawRoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    return image;
}

}  // namespace art
