// The real picture loader: the format comes from the content, never from the ".i" name.
#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "platform/SystemServices.h"

class tst_Pictures : public QObject {
    Q_OBJECT
  private slots:
    void LoadsEveryFormatByContent_data();
    void LoadsEveryFormatByContent();
    void ReportsWhatDoesNotLoad_data();
    void ReportsWhatDoesNotLoad();

  private:
    QString Write(const QString& name, const QByteArray& bytes);
    QTemporaryDir dir_;
};

// Creates or overwrites the named file in the test's temporary folder. A failure to open it ends
// the whole run through qFatal instead of letting a later check fail for the wrong reason. The
// QFile closes when it leaves scope, so the bytes are on disk before the path is returned.
QString tst_Pictures::Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the fixture %s", qPrintable(path));
    file.write(bytes);
    return path;
}

namespace {
// Paints one flat colour over the whole size and encodes it in memory with Qt's writer for the
// given format. A format with no writer stops the run rather than yielding bytes that would then
// fail to load.
QByteArray Encoded(const char* format, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(88, 124, 151));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        qFatal("cannot encode %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

// A bitmap header that claims a picture far larger than any the program shows.
QByteArray HugeBitmapHeader() {
    // Only these 54 header bytes are written, so no pixel data follows the size the header claims.
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, bytes.data() + at); };
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 60000);  // width
    put32(22, 60000);  // height
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(24, bytes.data() + 28);
    return bytes;
}
}  // namespace

// Each row gives different dimensions, so a decoder that guessed the wrong format or size would
// fail the size check.
void tst_Pictures::LoadsEveryFormatByContent_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::newRow("bitmap") << Encoded("bmp", {30, 30}) << QSize(30, 30);
    QTest::newRow("jpeg") << Encoded("jpeg", {17, 17}) << QSize(17, 17);
    QTest::newRow("png") << Encoded("png", {191, 27}) << QSize(191, 27);
    QTest::newRow("icon") << Encoded("ico", {14, 14}) << QSize(14, 14);
    // A fixed 1 x 1 GIF given as bytes, not made through Encoded.
    QTest::newRow("gif") << QByteArray::fromBase64(
                                "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7")
                         << QSize(1, 1);
}

void tst_Pictures::LoadsEveryFormatByContent() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    platform::QtPictures pictures;
    // Every row uses the same ".i" name, overwriting the file, so only the content can tell the
    // format.
    const QImage picture = pictures.Load(Write(QStringLiteral("0001.i"), bytes));
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), size);
}

void tst_Pictures::ReportsWhatDoesNotLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // null: no such file
    // QByteArray() is null and means no file is written; the "empty" row's QByteArray("") is not
    // null and gives a zero-length file.
    QTest::newRow("missing") << "0002.i" << QByteArray();
    QTest::newRow("empty") << "0003.i" << QByteArray("");
    QTest::newRow("text") << "0004.i" << QByteArray("no es una imagen");
    // The first 40 bytes of a valid 40 x 40 PNG: the start looks right but the data stops short.
    QTest::newRow("truncated png") << "0005.i" << Encoded("png", {40, 40}).left(40);
    QTest::newRow("zero-filled") << "0006.i" << QByteArray(4096, '\0');
    QTest::newRow("a header claiming 60000 x 60000") << "0007.i" << HugeBitmapHeader();
}

void tst_Pictures::ReportsWhatDoesNotLoad() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = bytes.isNull() ? dir_.filePath(name) : Write(name, bytes);
    platform::QtPictures pictures;
    // A file that cannot be loaded is reported as a null QImage.
    QVERIFY(pictures.Load(path).isNull());
}

QTEST_MAIN(tst_Pictures)
#include "tst_Pictures.moc"
