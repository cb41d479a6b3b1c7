/*
 * Tests TextItem::Parse, which takes the first item from a text file's bytes, and TextItem::Read,
 * which reads a file from disk and parses it. Parsing skips leading spaces and tabs. An unquoted
 * item runs to the first comma or CR and loses only its trailing spaces; an item that opens with a
 * double quote runs to the next quote, or to the end if none closes it, keeping commas, line
 * breaks and blanks. Bytes are kept as they are, NUL included, and a file that is empty or holds
 * only blanks has no item.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "media/TextItem.h"

class tst_TextItem : public QObject {
    Q_OBJECT
  private slots:
    void ParsesOneItem_data();
    void ParsesOneItem();
    void BlankFilesHoldNoItem_data();
    void BlankFilesHoldNoItem();
    void ReadsFiles_data();
    void ReadsFiles();
    void MissingFileOrFolderIsAnError();
};

// Each row gives the file's bytes and the item Parse must return.
void tst_TextItem::ParsesOneItem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("item");
    QTest::newRow("a word") << QByteArray("Ave") << QByteArray("Ave");
    QTest::newRow("leading spaces and tabs skipped") << QByteArray(
                                                            " \t \tAve Mar\xed"
                                                            "a")
                                                     << QByteArray(
                                                            "Ave Mar\xed"
                                                            "a");
    QTest::newRow("trailing spaces removed") << QByteArray("Ave   ") << QByteArray("Ave");
    // Only spaces are trimmed from the end; a tab stays there, even though tabs are skipped at the
    // start.
    QTest::newRow("trailing tab kept") << QByteArray("Ave\t") << QByteArray("Ave\t");
    QTest::newRow("ends at a comma") << QByteArray(
                                            "Dios te salve, Mar\xed"
                                            "a")
                                     << QByteArray("Dios te salve");
    QTest::newRow("spaces before the comma removed")
        << QByteArray("Dios  , te") << QByteArray("Dios");
    QTest::newRow("ends at CR") << QByteArray("Padre nuestro\r\nque est\xe1s")
                                << QByteArray("Padre nuestro");
    QTest::newRow("spaces before the CR removed")
        << QByteArray("Padre   \rnuestro") << QByteArray("Padre");
    // Only CR ends an unquoted item, so the LF stays inside it, and the comma that follows is what
    // ends it.
    QTest::newRow("a lone LF does not end it")
        << QByteArray("Padre\nnuestro,") << QByteArray("Padre\nnuestro");
    // A comma or CR before any text gives an empty item, which still counts as an item, unlike a
    // blank file.
    QTest::newRow("a comma first: empty item") << QByteArray(",Ave") << QByteArray("");
    QTest::newRow("CR first: empty item") << QByteArray("\r\nAve") << QByteArray("");
    // A quote that is not the first character after the blanks is plain text.
    QTest::newRow("a quote inside an unquoted item is kept")
        << QByteArray("Di \"s\xed\", Se\xf1or") << QByteArray("Di \"s\xed\"");
    QTest::newRow("quoted: commas and line breaks kept, quotes dropped")
        << QByteArray(
               "\"Dios te salve, Mar\xed"
               "a,\r\nllena eres de gracia\"")
        << QByteArray(
               "Dios te salve, Mar\xed"
               "a,\r\nllena eres de gracia");
    QTest::newRow("quoted after blanks, spaces inside kept")
        << QByteArray(" \t\"  Ave  \"") << QByteArray("  Ave  ");
    // Whatever follows the closing quote is ignored.
    QTest::newRow("quoted: ends at the next quote") << QByteArray(
                                                           "\"Ave\" Mar\xed"
                                                           "a, \"otra\"")
                                                    << QByteArray("Ave");
    QTest::newRow("quoted: empty") << QByteArray("\"\"rest") << QByteArray("");
    QTest::newRow("quoted, never closed: the rest of the file")
        << QByteArray("\"Gloria al Padre,\r\ny al Hijo  \r\n")
        << QByteArray("Gloria al Padre,\r\ny al Hijo  \r\n");
    // A quote opened at the end with nothing after it gives an empty item rather than no item.
    QTest::newRow("a lone quote") << QByteArray("  \"") << QByteArray("");
    // The explicit lengths make the NUL count: 9 bytes including both quotes become 7 without
    // them.
    QTest::newRow("marker bytes and NUL kept") << QByteArray(
                                                      "\"\x9d"
                                                      "2A\0B\x9d"
                                                      "9\"",
                                                      9)
                                               << QByteArray(
                                                      "\x9d"
                                                      "2A\0B\x9d"
                                                      "9",
                                                      7);
}

void tst_TextItem::ParsesOneItem() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, item);
    const std::optional<QByteArray> parsed = TextItem::Parse(bytes);
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, item);
}

// Bytes that are empty or only spaces and tabs give no value at all.
void tst_TextItem::BlankFilesHoldNoItem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one space") << QByteArray(" ");
    QTest::newRow("spaces and tabs") << QByteArray(" \t\t   \t");
}

void tst_TextItem::BlankFilesHoldNoItem() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!TextItem::Parse(bytes).has_value());
}

// An itemSize of -1 means the row checks only that the item is longer than 32767 bytes.
void tst_TextItem::ReadsFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("itemSize");
    QTest::newRow("empty file") << QByteArray() << false << 0;
    QTest::newRow("blank file") << QByteArray("  \t ") << false << 0;
    QTest::newRow("quoted text") << QByteArray("\"a, b\r\nc\"") << true << 7;
    const QByteArray longText(32768, 'a');
    // 32768 bytes between quotes come back whole, one more than 32767.
    QTest::newRow("a text longer than the longest is read whole enough to tell")
        << QByteArray('"' + longText + '"') << true << 32768;
    // 3 << 20 is 3,145,728 bytes with no closing quote; the row asks only that Read returns more
    // than 32767 of them.
    QTest::newRow("a very long unclosed quote is still longer than a text")
        << QByteArray('"' + QByteArray(3 << 20, 'b')) << true << -1;
}

void tst_TextItem::ReadsFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, found);
    QFETCH(int, itemSize);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("1001.t"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    const std::optional<QByteArray> item = TextItem::Read(path);
    QCOMPARE(item.has_value(), found);
    if (!found)
        return;
    // When a size is given, Read must also agree with Parse on the same bytes.
    if (itemSize >= 0) {
        QCOMPARE(item->size(), itemSize);
        QCOMPARE(*item, *TextItem::Parse(bytes));
    } else {
        QVERIFY(item->size() > 32767);
    }
}

// Reading a missing file must not create it, and a folder's path gives no item.
void tst_TextItem::MissingFileOrFolderIsAnError() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("1001.t"));
    QVERIFY(!TextItem::Read(missing).has_value());
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!TextItem::Read(dir.path()).has_value());
}

QTEST_GUILESS_MAIN(tst_TextItem)
#include "tst_TextItem.moc"
