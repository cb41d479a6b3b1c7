// The colour table: its records are the file's 6-byte records, as many as the length divided
// by six with halves rounded to even, a trailing partial record padded with "0"; a table
// with no record is none. A record of six hexadecimal digits is the colour BBGGRR.
#include <QColor>

#include "fuzz/FuzzSupport.h"
#include "media/TextStep.h"
#include "prayers/ColourTable.h"

namespace {

bool IsHexDigits(const QByteArray& bytes) {
    for (char ch : bytes)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

void CheckColour(const QByteArray& record) {
    if (!IsHexDigits(record))
        return;
    const std::optional<QColor> colour = TextStep::ColourOf(record);
    fuzz::Check(colour.has_value(), "six hexadecimal digits are no colour", record);
    const QColor expected(record.mid(4, 2).toInt(nullptr, 16), record.mid(2, 2).toInt(nullptr, 16),
                          record.mid(0, 2).toInt(nullptr, 16));
    fuzz::Check(*colour == expected, "a colour read in the wrong order", record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const std::optional<QList<QByteArray>> colours = ColourTable::Parse(bytes);
    const qint64 count = fuzz::RoundedRecordCount(bytes.size(), 6);
    if (count < 1 || count > 32767) {
        fuzz::Check(!colours, "a table without records was read");
    } else {
        fuzz::Check(colours && colours->size() == count, "wrong colour count");
        for (int k = 0; k < count; ++k) {
            QByteArray record = bytes.mid(k * 6, 6);
            record.append(6 - record.size(), '0');
            fuzz::Check(colours->at(k) == record, "a colour is not its record", record);
            CheckColour(record);
        }
    }
    const QString path = fuzz::WriteScratch(QStringLiteral("coltex.txt"), bytes);
    fuzz::Check(ColourTable::Read(path) == colours, "the file reads otherwise than its bytes");
    return 0;
}
