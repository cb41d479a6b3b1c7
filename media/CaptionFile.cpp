/*
 * Turns a step code into a caption record number and reads that fixed-length record from the
 * caption file. RecordNumber gives the 1-based index, and ReadCaption turns it into a byte offset.
 */
#include "media/CaptionFile.h"

#include <QFile>

#include "platform/Ansi.h"

namespace CaptionFile {

int RecordNumber(const StepCode& code) {
    // For example "0059" gives "059" and so 59, "A3" stops at the 'A' and gives 0, and a code
    // ending in "12 " gives 12 once the blank is trimmed.
    const QByteArray last = code.right(3).trimmed();
    int number = 0;
    for (char ch : last) {
        if (ch < '0' || ch > '9')
            break;
        number = number * 10 + (ch - '0');
    }
    return number;
}

namespace {
// Only spaces are removed here; tabs stay.
QString TrimSpaces(const QString& text) {
    qsizetype first = 0, end = text.size();
    while (first < end && text.at(first) == QLatin1Char(' '))
        ++first;
    while (end > first && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(first, end - first);
}
}  // namespace

std::optional<QString> ReadCaption(const QString& path, int recordNumber) {
    if (recordNumber < 1)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Record 3 starts at byte 128.
    const qint64 offset = static_cast<qint64>(recordNumber - 1) * RecordLength;
    // A record past the end of the file gives an empty caption rather than a failure.
    if (offset >= file.size())
        return QString();
    if (!file.seek(offset))
        return std::nullopt;
    // A short last record is taken as it is.
    const QByteArray record = file.read(RecordLength);
    return TrimSpaces(Ansi::Decode(record));
}

}  // namespace CaptionFile
