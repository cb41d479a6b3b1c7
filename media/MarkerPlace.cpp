/*
 * Builds the spoken text for where the rosary or station marker stands.
 */
#include "media/MarkerPlace.h"

namespace {
constexpr int BeadsPerDecade = 10;
}  // namespace

QString MarkerPlaceText(MarkerPlace place, int count) {
    switch (place) {
        case MarkerPlace::LargeBead:
            return QStringLiteral("Decena %1, Padrenuestro").arg(count);
        case MarkerPlace::SmallBead:
            // A count of 24 gives decade (23 / 10) + 1 = 3 and bead (23 % 10) + 1 = 4, and a count
            // of 1 gives decade 1, bead 1.
            return QStringLiteral("Decena %1, Avemaría %2")
                .arg((count - 1) / BeadsPerDecade + 1)
                .arg((count - 1) % BeadsPerDecade + 1);
        case MarkerPlace::Station:
            return QStringLiteral("Estación %1").arg(count);
    }
    return {};
}
