#include "prayers/ColourTable.h"

#include <QFile>

#include "platform/RandomFile.h"

namespace ColourTable {
namespace {
constexpr int RecordLength = 6;
}

std::optional<QList<QByteArray>> Parse(const QByteArray& bytes) {
    const std::optional<qint16> count = RandomFile::RecordCount(bytes.size(), RecordLength);
    if (!count || *count < 1)
        return std::nullopt;
    QList<QByteArray> colours;
    colours.reserve(*count);
    for (int k = 0; k < *count; ++k) {
        QByteArray record = bytes.mid(k * RecordLength, RecordLength);
        record.append(RecordLength - record.size(), '0');
        colours.append(record);
    }
    return colours;
}

std::optional<QList<QByteArray>> Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The count is 16-bit: a file long enough to overflow it is no colour table.
    constexpr qint64 Longest = 32767LL * RecordLength;
    if (file.size() > Longest)
        return std::nullopt;
    return Parse(file.readAll());
}

QList<QByteArray> BuiltIn() {
    return {
        "FFFFFF",  // 1 white
        "00FFFF",  // 2 yellow
        "FFFF00",  // 3 light cyan
        "C0C0FF",  // 4 rose
        "80FF80",  // 5 light green
        "00D7FF",  // 6 gold
        "FFC0C0",  // 7 lavender
        "000000",  // 8 black
        "80C0FF",  // 9 light orange
    };
}

}  // namespace ColourTable
