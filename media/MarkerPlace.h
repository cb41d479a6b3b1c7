#pragma once

#include <QString>

// The kinds of place the marker moves to, one counter each.
enum class MarkerPlace { LargeBead, SmallBead, Station };

// Where the marker stands after the count-th move of its kind (counted from 1), in the
// words a screen reader speaks: "Decena 2, Padrenuestro" for the large bead before the
// second decade, "Decena 3, Avemaría 4" for the 24th small bead, "Estación 7".
QString MarkerPlaceText(MarkerPlace place, int count);
