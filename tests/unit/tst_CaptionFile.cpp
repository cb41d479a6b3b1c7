/*
 * Tests CaptionFile, which reads captions from a file of fixed-length records numbered from 1 and
 * turns a short code into a record number. initTestCase writes two files once for all slots: one
 * has edge-case records and a short last record, and the other has 200 numbered records. The
 * RecordNumber rows pin down how the code is parsed. The ReadCaption rows pin down trimming,
 * decoding, reading past the end and the refusal of numbers below 1. The last slot checks that a
 * missing path or a folder fails and that nothing is created.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "media/CaptionFile.h"

namespace {

// One 64-byte record: the text, then spaces.
QByteArray Record(const QByteArray& text) {
    QByteArray record = text;
    // Pads with spaces to CaptionFile::RecordLength bytes, so record k starts (k - 1) record
    // lengths into the file.
    record.append(CaptionFile::RecordLength - record.size(), ' ');
    return record;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only if the file opened and every byte was written; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class tst_CaptionFile : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void RecordNumberOfACode_data();
    void RecordNumberOfACode();
    void ReadsOneRecord_data();
    void ReadsOneRecord();
    void FindsTheRecordOfACode_data();
    void FindsTheRecordOfACode();
    void MissingFileIsAnErrorAndIsNotCreated();

  private:
    // Kept for the whole run: initTestCase writes both files here once, and every slot reads them.
    QTemporaryDir dir_;
    QString records_;   // records with edge cases, the last one short
    QString numbered_;  // 200 records, record k holding "Leyenda k"
};

void tst_CaptionFile::initTestCase() {
    QVERIFY(dir_.isValid());
    QByteArray bytes;
    bytes += Record("Primer misterio gozoso");                                 // 1
    bytes += Record("");                                                       // 2: 64 spaces
    bytes += Record("  word");                                                 // 3
    bytes += Record("\tTabs stay\t");                                          // 4
    // 30 + 17 + 17 = 64 bytes, a record filled to its end, so nothing is padded, and the spaces at
    // both ends of the middle part are inner spaces.
    bytes += QByteArray(30, 'x') + "  in the middle  " + QByteArray(17, 'y');  // 5: no padding
    // Split into adjacent literals because 'a', 'A', 'c' and '2' are hex digits and would
    // otherwise join the escape before them.
    bytes += Record(
        "Mar\xed"
        "a, \x93"
        "Ave\x94 \x96 \xbf"
        "c\xf3mo? \x9d"
        "2");             // 6
    bytes += "   corto";  // 7: 8 bytes, cut short
    // Six full records take 384 bytes, so record 7 starts at byte 384 and ends 8 bytes later.
    QCOMPARE(bytes.size(), 6 * 64 + 8);
    records_ = dir_.filePath(QStringLiteral("TexImage.dat"));
    QVERIFY(WriteFile(records_, bytes));

    QByteArray numbered;
    for (int k = 1; k <= 200; ++k)
        numbered += Record("Leyenda " + QByteArray::number(k));
    numbered_ = dir_.filePath(QStringLiteral("numbered.dat"));
    QVERIFY(WriteFile(numbered_, numbered));
}

void tst_CaptionFile::RecordNumberOfACode_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("record");
    // RecordNumber skips the first character, then blanks, then reads decimal digits until
    // anything else. For example, "1123" gives 123, "0 7 " gives 7 and "012A" gives 12, and a code
    // whose digits do not come first gives 0.
    QTest::newRow("0025") << QByteArray("0025") << 25;
    QTest::newRow("1123: the first digit is not used") << QByteArray("1123") << 123;
    QTest::newRow("0059") << QByteArray("0059") << 59;
    QTest::newRow("0999") << QByteArray("0999") << 999;
    QTest::newRow("0000") << QByteArray("0000") << 0;
    QTest::newRow("spaces around the digit") << QByteArray("0 7 ") << 7;
    QTest::newRow("tabs around the digit") << QByteArray("0\t7\t") << 7;
    QTest::newRow("digits stop at a space") << QByteArray("01 2") << 1;
    QTest::newRow("digits stop at a letter") << QByteArray("012A") << 12;
    QTest::newRow("a letter first") << QByteArray("0A12") << 0;
    QTest::newRow("a sign is not a digit") << QByteArray("0-12") << 0;
    QTest::newRow("only blanks") << QByteArray("0   ") << 0;
    QTest::newRow("a short code") << QByteArray("12") << 12;
    // A byte above 0x7F is not a digit; the split literals keep "12" out of the escape.
    QTest::newRow("a high byte") << QByteArray(
                                        "0\x9d"
                                        "12")
                                 << 0;
}

void tst_CaptionFile::RecordNumberOfACode() {
    QFETCH(QByteArray, code);
    QFETCH(int, record);
    QCOMPARE(CaptionFile::RecordNumber(code), record);
}

void tst_CaptionFile::ReadsOneRecord_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first") << 1 << true << QStringLiteral("Primer misterio gozoso");
    // A record of only spaces is found but trims to nothing. Trimming removes spaces only, as the
    // tab row shows.
    QTest::newRow("64 spaces: empty") << 2 << true << QString();
    QTest::newRow("spaces around a word") << 3 << true << QStringLiteral("word");
    QTest::newRow("tabs are not trimmed") << 4 << true << QStringLiteral("\tTabs stay\t");
    QTest::newRow("all 64 bytes, inner spaces kept")
        << 5 << true
        << QString(30, QLatin1Char('x')) + QStringLiteral("  in the middle  ") +
               QString(17, QLatin1Char('y'));
    QTest::newRow("Windows-1252, the marker byte kept")
        << 6 << true << QStringLiteral(u"María, “Ave” – ¿cómo? \u009d2");
    QTest::newRow("a short last record: what there is") << 7 << true << QStringLiteral("corto");
    // Past the end, the record is still found, with empty text; only numbers below 1 give no
    // value. The largest-int row reaches an offset of (2147483647 - 1) x 64, far beyond 32 bits.
    QTest::newRow("just past the end: empty") << 8 << true << QString();
    QTest::newRow("far past the end: empty") << 999 << true << QString();
    QTest::newRow("largest number: empty") << std::numeric_limits<int>::max() << true << QString();
    QTest::newRow("record 0: none") << 0 << false << QString();
    QTest::newRow("negative: none") << -1 << false << QString();
    QTest::newRow("most negative: none") << std::numeric_limits<int>::min() << false << QString();
}

void tst_CaptionFile::ReadsOneRecord() {
    QFETCH(int, record);
    QFETCH(bool, found);
    QFETCH(QString, caption);
    // An empty optional means no record could be read; an empty string means a record with no
    // text.
    const std::optional<QString> read = CaptionFile::ReadCaption(records_, record);
    QCOMPARE(read.has_value(), found);
    if (found) {
        QCOMPARE(*read, caption);
    }
}

void tst_CaptionFile::FindsTheRecordOfACode_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("caption");
    QTest::newRow("0025") << QByteArray("0025") << true << QStringLiteral("Leyenda 25");
    QTest::newRow("1123") << QByteArray("1123") << true << QStringLiteral("Leyenda 123");
    QTest::newRow("0059") << QByteArray("0059") << true << QStringLiteral("Leyenda 59");
    QTest::newRow("0001") << QByteArray("0001") << true << QStringLiteral("Leyenda 1");
    QTest::newRow("0200: the last record")
        << QByteArray("0200") << true << QStringLiteral("Leyenda 200");
    QTest::newRow("0201: past the end") << QByteArray("0201") << true << QString();
    QTest::newRow("0 7 ") << QByteArray("0 7 ") << true << QStringLiteral("Leyenda 7");
    // Codes that give 0 lead to no value, since records start at 1.
    QTest::newRow("0000: none") << QByteArray("0000") << false << QString();
    QTest::newRow("letters: none") << QByteArray("0abc") << false << QString();
}

void tst_CaptionFile::FindsTheRecordOfACode() {
    QFETCH(QByteArray, code);
    QFETCH(bool, found);
    QFETCH(QString, caption);
    const std::optional<QString> read =
        CaptionFile::ReadCaption(numbered_, CaptionFile::RecordNumber(code));
    QCOMPARE(read.has_value(), found);
    if (found)
        QCOMPARE(*read, caption);
}

void tst_CaptionFile::MissingFileIsAnErrorAndIsNotCreated() {
    const QString missing = dir_.filePath(QStringLiteral("Files/TexImage.dat"));
    const QString missingHere = dir_.filePath(QStringLiteral("missing.dat"));
    // 500 lies past the end, where an existing file would give empty text; a missing file must
    // give no value instead.
    for (int record : {1, 2, 500}) {
        QVERIFY(!CaptionFile::ReadCaption(missing, record).has_value());
        QVERIFY(!CaptionFile::ReadCaption(missingHere, record).has_value());
    }
    // Reading must create neither the missing file nor the missing folder above the other path.
    QVERIFY(!QFile::exists(missingHere));
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("Files"))));
    // A folder is not a caption file.
    QVERIFY(!CaptionFile::ReadCaption(dir_.path(), 1).has_value());
}

QTEST_GUILESS_MAIN(tst_CaptionFile)
#include "tst_CaptionFile.moc"
