#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// Where the marker goes for one bead or station: offsets in twips within the bead or
// station picture.
struct MarkerPos {
    qint16 top;
    qint16 left;
};

// The weekday table: day names, the mystery set of each day (1 joyful, 2 sorrowful,
// 3 glorious, 4 luminous) and its name; index 0 is Sunday.
struct WeekdayTable {
    std::array<QString, 7> DayNames;
    std::array<QString, 7> DayMysteryNames;
    std::array<qint16, 7> DayMysterySet{};
};

// The marker's place for each small bead, large bead and station.
struct MarkerTables {
    std::array<MarkerPos, 50> SmallBeadPos{};
    std::array<MarkerPos, 5> LargeBeadPos{};
    std::array<MarkerPos, 14> StationPos{};
};

void FillWeekdayTable(WeekdayTable& table);
void FillMarkerTables(MarkerTables& tables);
