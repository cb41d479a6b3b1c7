// Windows-1252. Every byte decodes to one character and encodes back to itself; text encodes
// to one byte per character, exactly for the characters of the code page and as "?" for the
// others.
#include "platform/Ansi.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = Ansi::Decode(bytes);
    fuzz::Check(text.size() == bytes.size(), "not one character per byte");
    QByteArray back;
    fuzz::Check(Ansi::Encode(text, &back), "a decoded character is outside the code page");
    fuzz::Check(back == bytes, "bytes do not survive a round trip", back);

    // The same bytes read as UTF-16 text.
    const QString any(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    QByteArray encoded;
    const bool exact = Ansi::Encode(any, &encoded);
    fuzz::Check(encoded.size() == any.size(), "not one byte per character");
    const QString decoded = Ansi::Decode(encoded);
    bool allKept = true;
    for (qsizetype k = 0; k < any.size(); ++k) {
        const bool kept = decoded.at(k) == any.at(k);
        fuzz::Check(kept || encoded.at(k) == '?', "a character became another one");
        allKept = allKept && kept;
    }
    fuzz::Check(exact == allKept, "the answer does not say whether all characters were kept");
    return 0;
}
