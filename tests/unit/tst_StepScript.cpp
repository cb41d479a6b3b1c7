/*
 * Tests how a step script's bytes are cut into four-byte records, and the record count that goes
 * with it. RandomFile::RecordCount divides a byte length by a record length and rounds the result
 * half to even, giving no count for a negative length or for one too large for qint16.
 * ParseStepScript returns records in file order, in numbers that match those counts, and pads a
 * partial last record with spaces; ReadStepScript does the same from a path. A script with no
 * records or with too many is an error and has an empty step list.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "platform/RandomFile.h"
#include "sequence/StepScript.h"

class tst_StepScript : public QObject {
    Q_OBJECT
  private slots:
    void RecordCountRoundsHalvesToEven_data();
    void RecordCountRoundsHalvesToEven();
    void ParsesRecordsInFileOrder_data();
    void ParsesRecordsInFileOrder();
    void ScriptsWithoutAStepAreErrors_data();
    void ScriptsWithoutAStepAreErrors();
    void ReadsAFileAndReportsAMissingOne();
};

// The count is length over record length rounded to the nearest integer, halves going to the even
// one: 2/4 = 0.5 gives 0, 6/4 = 1.5 gives 2 and 10/4 = 2.5 gives 2.
void tst_StepScript::RecordCountRoundsHalvesToEven_data() {
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("recordLength");
    QTest::addColumn<int>("expected");  // -1: no count
    QTest::newRow("empty") << 0LL << 4 << 0;
    QTest::newRow("1 byte") << 1LL << 4 << 0;
    QTest::newRow("2 bytes, half rounds to even 0") << 2LL << 4 << 0;
    QTest::newRow("3 bytes") << 3LL << 4 << 1;
    QTest::newRow("4 bytes") << 4LL << 4 << 1;
    QTest::newRow("5 bytes") << 5LL << 4 << 1;
    QTest::newRow("6 bytes, 1.5 rounds to 2") << 6LL << 4 << 2;
    QTest::newRow("7 bytes") << 7LL << 4 << 2;
    QTest::newRow("10 bytes, 2.5 rounds to 2") << 10LL << 4 << 2;
    QTest::newRow("14 bytes, 3.5 rounds to 4") << 14LL << 4 << 4;
    QTest::newRow("colours 54") << 54LL << 6 << 9;
    QTest::newRow("colours 57, 9.5 rounds to 10") << 57LL << 6 << 10;
    QTest::newRow("colours 51, 8.5 rounds to 8") << 51LL << 6 << 8;
    // 32767 is the largest qint16 value; 32767.5 would round to 32768, which does not fit, so no
    // count is returned.
    QTest::newRow("largest count") << 32767LL * 4 << 4 << 32767;
    QTest::newRow("32767.5 overflows") << 32767LL * 4 + 2 << 4 << -1;
    QTest::newRow("negative length") << -4LL << 4 << -1;
}

void tst_StepScript::RecordCountRoundsHalvesToEven() {
    QFETCH(qint64, length);
    QFETCH(int, recordLength);
    QFETCH(int, expected);
    const std::optional<qint16> count = RandomFile::RecordCount(length, recordLength);
    if (expected < 0) {
        QVERIFY(!count.has_value());
    } else {
        QVERIFY(count.has_value());
        QCOMPARE(int(*count), expected);
    }
}

// Each row gives the script's bytes and the records expected, in order.
void tst_StepScript::ParsesRecordsInFileOrder_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::newRow("one step") << QByteArray("0012") << QList<QByteArray>{"0012"};
    QTest::newRow("three steps in order")
        << QByteArray("001210052023") << QList<QByteArray>{"0012", "1005", "2023"};
    // 5/4 = 1.25 rounds to one record, so the fifth byte is not kept.
    QTest::newRow("5 bytes: the extra byte is dropped")
        << QByteArray("20231") << QList<QByteArray>{"2023"};
    // 7/4 = 1.75 rounds to two records, so the last three bytes are padded with one space.
    QTest::newRow("7 bytes: a partial record is padded")
        << QByteArray("2023100") << QList<QByteArray>{"2023", "100 "};
    // Bytes outside ASCII come through without being decoded; the explicit length makes the
    // literal four bytes long.
    QTest::newRow("bytes are kept as they are") << QByteArray(
                                                       "2\x9d"
                                                       "a ",
                                                       4)
                                                << QList<QByteArray>{QByteArray("2\x9d"
                                                                                "a ",
                                                                                4)};
}

void tst_StepScript::ParsesRecordsInFileOrder() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, steps);
    const StepScript script = ParseStepScript(bytes);
    QVERIFY2(script.Ok(), qPrintable(script.error));
    QCOMPARE(script.steps, steps);
}

void tst_StepScript::ScriptsWithoutAStepAreErrors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // 2/4 = 0.5 rounds to even 0, so there is no record at all.
    QTest::newRow("two bytes") << QByteArray("20");
    // 32768 records of four bytes each are one more than the largest count.
    QTest::newRow("over 32767 records") << QByteArray(32768 * 4, '0');
}

void tst_StepScript::ScriptsWithoutAStepAreErrors() {
    QFETCH(QByteArray, bytes);
    const StepScript script = ParseStepScript(bytes);
    QVERIFY(!script.Ok());
    QVERIFY(script.steps.isEmpty());
}

// A path that does not exist yet is an error; once eight bytes are written they give two records,
// and a folder's path is an error as well.
void tst_StepScript::ReadsAFileAndReportsAMissingOne() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ros1.gui"));
    QVERIFY(!ReadStepScript(path).Ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("00011001");
    file.close();
    const StepScript script = ReadStepScript(path);
    QVERIFY(script.Ok());
    QCOMPARE(script.steps, (QList<QByteArray>{"0001", "1001"}));
    QVERIFY(!ReadStepScript(dir.path()).Ok());  // a folder is not a script
}

QTEST_GUILESS_MAIN(tst_StepScript)
#include "tst_StepScript.moc"
