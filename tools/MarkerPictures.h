#pragma once

#include <QImage>
#include <QPointF>

#include "sequence/PrayerState.h"

// The rosary picture "9900.i" and the stations picture "9903.i", drawn from the same
// position tables that move the marker, and the two markers "9901.i" and "9904.i".
//
// The pictures lie above the marker in the main window, so they are transparent around
// and partly inside each bead and station: the marker behind lights up the bead or station
// it stands on.
namespace art {

// The picture box imgRos: 5025 x 1575 twips at 15 twips a pixel.
constexpr int MarkerPictureWidth = 335;
constexpr int MarkerPictureHeight = 105;
constexpr int BeadMarkerSize = 9;        // 135 x 135 twips
constexpr int StationMarkerWidth = 26;   // 390 twips
constexpr int StationMarkerHeight = 40;  // 600 twips

// Where the marker's centre falls in the picture, in pixels, for a table entry: the sound
// step puts the marker's top-left at the entry plus its origin (in window twips), and the
// picture lies at Left 6660, Top 6660.
QPointF BeadCentre(const MarkerPos& position);
QPointF StationCentre(const MarkerPos& position);

QImage PaintRosaryPicture(const PrayerState& tables);
QImage PaintStationsPicture(const PrayerState& tables);
QImage PaintBeadMarker();
QImage PaintStationMarker();

}  // namespace art
