/*
 * Fills the weekday table and the marker tables once, from fixed values. FillWeekdayTable gives
 * each day its name and its mystery set, then takes each day's mystery name from that set.
 * FillMarkerTables gives the marker's top and left offsets for each of the 50 small beads, the 5
 * large beads and the 14 stations.
 */
#include "prayers/Tables.h"

void FillWeekdayTable(WeekdayTable& table) {
    table.DayNames = {QStringLiteral("Domingo"), QStringLiteral("Lunes"),
                      QStringLiteral("Martes"),  QStringLiteral("Miércoles"),
                      QStringLiteral("Jueves"),  QStringLiteral("Viernes"),
                      QStringLiteral("Sábado")};
    // Each set must lie from 1 to 4, because the loop below looks up names[set - 1]: Sunday's 3
    // gives names[2], the glorious mysteries.
    table.DayMysterySet = {3, 1, 2, 3, 4, 2, 1};
    const QString names[] = {
        QStringLiteral("Misterios Gozosos"), QStringLiteral("Misterios Dolorosos"),
        QStringLiteral("Misterios Gloriosos"), QStringLiteral("Misterios Luminosos")};
    for (size_t d = 0; d < table.DayMysteryNames.size(); ++d)
        table.DayMysteryNames[d] = names[table.DayMysterySet[d] - 1];
}

namespace {
MarkerPos At(int top, int left) {
    return {static_cast<qint16>(top), static_cast<qint16>(left)};
}
}  // namespace

void FillMarkerTables(MarkerTables& tables) {
    // The small beads run once around the rosary picture: along the top to the right,
    // down the right-hand side, back along the bottom, up the left and along the top again.
    auto& small = tables.SmallBeadPos;
    // Beads 1 to 10 run along the top in steps of 180 twips: k 1 gives left 2835, k 10 gives 4455.
    for (int k = 1; k <= 10; ++k)
        small[k - 1] = At(15, 2655 + 180 * k);
    small[10] = At(285, 4890);
    small[11] = At(435, 5040);
    small[12] = At(630, 5040);
    // The first diagonal steps 150 down and 150 left at a time: k 14 gives 825/5040, k 18 gives
    // 1425/4440.
    for (int k = 14; k <= 18; ++k)
        small[k - 1] = At(825 + 150 * (k - 14), 5040 - 150 * (k - 14));
    small[18] = At(1425, 4260);
    small[19] = At(1425, 4080);
    for (int k = 21; k <= 30; ++k)
        small[k - 1] = At(1425, 3480 - 180 * (k - 21));
    small[30] = At(1425, 1260);
    small[31] = At(1425, 1080);
    for (int k = 33; k <= 37; ++k)
        small[k - 1] = At(1425 - 150 * (k - 33), 900 - 150 * (k - 33));
    small[37] = At(630, 300);
    small[38] = At(435, 300);
    small[39] = At(285, 450);
    for (int k = 41; k <= 50; ++k)
        small[k - 1] = At(15, 885 + 180 * (k - 41));

    tables.LargeBeadPos = {At(345, 2670), At(90, 4695), At(1425, 3780), At(1425, 1560),
                           At(90, 645)};

    // Two rows of seven stations.
    const int stationLefts[] = {195, 900, 1635, 2370, 3090, 3795, 4485};
    for (int k = 0; k < 7; ++k) {
        // Stations 1 to 7 form the upper row at top 180, and stations 8 to 14 the lower row at
        // 945, with the same lefts.
        tables.StationPos[k] = At(180, stationLefts[k]);
        tables.StationPos[k + 7] = At(945, stationLefts[k]);
    }
}
