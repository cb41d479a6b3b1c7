#include "platform/RandomFile.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace RandomFile {

std::optional<qint16> RecordCount(qint64 fileLength, int recordLength) {
    if (fileLength < 0 || recordLength <= 0)
        return std::nullopt;
    // std::nearbyint in the default rounding mode rounds halves to even.
    const double count =
        std::nearbyint(static_cast<double>(fileLength) / static_cast<double>(recordLength));
    if (count > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(count);
}

}  // namespace RandomFile
