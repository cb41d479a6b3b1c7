/*
 * Checks Ansi, a mapping between single bytes of a code page and UTF-16 characters, in both
 * directions. Table rows pair a byte with the code point it must decode to, through both ToUnicode
 * and Decode. The round trip sends all 256 bytes through Decode and back through Encode, and it
 * requires 256 distinct characters so that the mapping can be inverted. For a character with no
 * byte, Encode is expected to return false, write '?' in its place and still encode the rest,
 * replacing whatever the output array held.
 */
#include <QtTest>

#include "platform/Ansi.h"

class tst_Ansi : public QObject {
    Q_OBJECT
  private slots:
    void DecodesEachByte_data();
    void DecodesEachByte();
    void EveryByteSurvivesARoundTrip();
    void EncodesTextOfTheCodePage_data();
    void EncodesTextOfTheCodePage();
    void ReportsCharactersOutsideTheCodePage_data();
    void ReportsCharactersOutsideTheCodePage();
};

// The rows cover ASCII, where byte and code point are equal, and the 0x80 to 0x9F row, where the
// bytes listed mostly decode far above U+00FF. They also cover 0xA0 to 0xFF, which decode to the
// same value.
void tst_Ansi::DecodesEachByte_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("CR") << 0x0D << 0x000D;
    QTest::newRow("A") << 0x41 << 0x0041;
    QTest::newRow("DEL") << 0x7F << 0x007F;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // A byte named undefined decodes to the control character of the same value, which keeps it
    // apart from every other byte and lets Encode give it back.
    QTest::newRow("undefined 0x81") << 0x81 << 0x0081;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("OE") << 0x8C << 0x0152;
    QTest::newRow("undefined 0x8D") << 0x8D << 0x008D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("undefined 0x8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 0x90") << 0x90 << 0x0090;
    QTest::newRow("left single quote") << 0x91 << 0x2018;
    QTest::newRow("left double quote") << 0x93 << 0x201C;
    QTest::newRow("right double quote") << 0x94 << 0x201D;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("em dash") << 0x97 << 0x2014;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("colour marker 0x9D") << 0x9D << 0x009D;
    QTest::newRow("z caron") << 0x9E << 0x017E;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("inverted exclamation") << 0xA1 << 0x00A1;
    QTest::newRow("ordinal o") << 0xBA << 0x00BA;
    QTest::newRow("inverted question") << 0xBF << 0x00BF;
    QTest::newRow("a acute") << 0xE1 << 0x00E1;
    QTest::newRow("e acute") << 0xE9 << 0x00E9;
    QTest::newRow("i acute") << 0xED << 0x00ED;
    QTest::newRow("n tilde") << 0xF1 << 0x00F1;
    QTest::newRow("o acute") << 0xF3 << 0x00F3;
    QTest::newRow("u acute") << 0xFA << 0x00FA;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

void tst_Ansi::DecodesEachByte() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    // The cast to unsigned char hands ToUnicode bytes 0x80 to 0xFF as they are, and Decode is run
    // on a one-byte array too, so both paths must agree.
    QCOMPARE(int(Ansi::ToUnicode(static_cast<unsigned char>(byte)).unicode()), unicode);
    const QString text = Ansi::Decode(QByteArray(1, static_cast<char>(byte)));
    QCOMPARE(text.size(), 1);
    QCOMPARE(int(text.at(0).unicode()), unicode);
}

void tst_Ansi::EveryByteSurvivesARoundTrip() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Ansi::Decode(all);
    QCOMPARE(text.size(), 256);
    // No two bytes decode to the same character.
    QSet<char16_t> seen;
    for (QChar ch : text)
        seen.insert(ch.unicode());
    // A QSet keeps one entry per value, so 256 entries means no two bytes share a character and
    // Encode has only one byte to choose for each.
    QCOMPARE(seen.size(), 256);

    // Prefilled so the comparison fails if Encode appends to the array instead of replacing it.
    QByteArray back("left over");
    QVERIFY(Ansi::Encode(text, &back));
    QCOMPARE(back, all);
}

void tst_Ansi::EncodesTextOfTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    // The expected bytes are split into adjacent literals because a hex escape takes every hex
    // digit that follows it: "\xeda" would read as one escape. The rows below split before 'A' and
    // '2' for the same reason.
    QTest::newRow("Spanish") << QStringLiteral(u"¿Oración? ¡Señor! 1º María")
                             << QByteArray(
                                    "\xbfOraci\xf3n? \xa1Se\xf1or! 1\xba Mar\xed"
                                    "a");
    QTest::newRow("typographic quotes and dash") << QStringLiteral(u"“Ave” – …")
                                                 << QByteArray(
                                                        "\x93"
                                                        "Ave\x94 \x96 \x85");
    QTest::newRow("euro and carons")
        << QStringLiteral(u"€ŠšŽžŸ") << QByteArray("\x80\x8a\x9a\x8e\x9e\x9f");
    QTest::newRow("the five undefined bytes")
        << QStringLiteral(u"\u0081\u008d\u008f\u0090\u009d") << QByteArray("\x81\x8d\x8f\x90\x9d");
    QTest::newRow("colour marker inside a text") << QStringLiteral(u"Dios\u009d2te salve")
                                                 << QByteArray(
                                                        "Dios\x9d"
                                                        "2te salve");
    // Built from a length rather than a literal, since a literal stops at its NUL; NUL must encode
    // like any other character.
    QTest::newRow("NUL kept") << QString(QChar(0)) << QByteArray(1, '\0');
}

void tst_Ansi::EncodesTextOfTheCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray encoded;
    QVERIFY(Ansi::Encode(text, &encoded));
    QCOMPARE(encoded, bytes);
    // Decoding the result must give the text back, so each row checks both directions.
    QCOMPARE(Ansi::Decode(encoded), text);
}

void tst_Ansi::ReportsCharactersOutsideTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("A macron") << QStringLiteral(u"\u0100") << QByteArray("?");
    QTest::newRow("Greek inside Latin text")
        << QStringLiteral(u"Señor Ω amén") << QByteArray("Se\xf1or ? am\xe9n");
    // U+0080 and the other control characters of that row are not what 0x80 to 0x9F
    // decode to, apart from the five undefined bytes.
    QTest::newRow("U+0080") << QStringLiteral(u"\u0080") << QByteArray("?");
    // Byte 0x93 decodes to U+201C, as the table above shows, so U+0093 itself has no byte.
    QTest::newRow("U+0093") << QStringLiteral(u"\u0093") << QByteArray("?");
    // Only the failing character becomes '?'. The letters around it are encoded, so output and
    // input keep the same length.
    QTest::newRow("U+009E") << QStringLiteral(u"a\u009eb") << QByteArray("a?b");
    QTest::newRow("CJK") << QStringLiteral(u"聖") << QByteArray("?");
}

void tst_Ansi::ReportsCharactersOutsideTheCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray encoded("left over");
    // Encode reports the failure yet still leaves the whole encoded text, '?' included, in place
    // of "left over".
    QVERIFY(!Ansi::Encode(text, &encoded));
    QCOMPARE(encoded, bytes);
}

QTEST_GUILESS_MAIN(tst_Ansi)
#include "tst_Ansi.moc"
