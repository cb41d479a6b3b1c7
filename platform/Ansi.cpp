/*
 * Converts between the data files' single-byte text and Qt strings, one character per byte: bytes
 * 0x80 to 0x9F go through the High table, and every other byte keeps its own number.
 */
#include "platform/Ansi.h"

namespace Ansi {
namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

}  // namespace

QChar ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(High[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

// Reserves one character per byte, and the result always has exactly that length.
QString Decode(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.append(ToUnicode(static_cast<unsigned char>(byte)));
    return text;
}

// Unmapped characters become "?" without stopping the conversion, so the output has one byte per
// UTF-16 unit of the text.
bool Encode(const QString& text, QByteArray* bytes) {
    bool exact = true;
    bytes->clear();
    bytes->reserve(text.size());
    for (QChar ch : text) {
        const char16_t unicode = ch.unicode();
        char byte = '?';
        bool found = false;
        if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF)) {
            byte = static_cast<char>(unicode);
            found = true;
        } else {
            // A linear search of all 32 entries; a character from 0x80 to 0x9F that is not in the
            // table ends up as "?".
            for (int k = 0; k < 32 && !found; ++k) {
                if (High[k] == unicode) {
                    byte = static_cast<char>(0x80 + k);
                    found = true;
                }
            }
        }
        exact = exact && found;
        bytes->append(byte);
    }
    return exact;
}

}  // namespace Ansi
