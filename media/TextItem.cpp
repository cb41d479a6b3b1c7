#include "media/TextItem.h"

#include <QFile>

namespace TextItem {

std::optional<QByteArray> Parse(const QByteArray& bytes) {
    qsizetype at = 0;
    while (at < bytes.size() && (bytes.at(at) == ' ' || bytes.at(at) == '\t'))
        ++at;
    if (at == bytes.size())
        return std::nullopt;
    if (bytes.at(at) == '"') {
        const qsizetype close = bytes.indexOf('"', at + 1);
        return bytes.mid(at + 1, close < 0 ? -1 : close - at - 1);
    }
    qsizetype end = at;
    while (end < bytes.size() && bytes.at(end) != ',' && bytes.at(end) != '\r')
        ++end;
    while (end > at && bytes.at(end - 1) == ' ')
        --end;
    return bytes.mid(at, end - at);
}

std::optional<QByteArray> Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A text holds at most 32767 characters; a little more is read so that a longer one
    // is still seen to be too long.
    constexpr qint64 Enough = 1 << 20;
    const QByteArray bytes = file.read(Enough);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Parse(bytes);
}

}  // namespace TextItem
