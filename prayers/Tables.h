#pragma once

#include "sequence/PrayerState.h"

// The weekday table: day names, the mystery set of each day and its name.
void FillWeekdayTable(PrayerState& state);

// Where the marker goes for each small bead, large bead and station.
void FillMarkerTables(PrayerState& state);
