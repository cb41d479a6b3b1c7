/*
 * Helpers the fuzz targets call. Fail reports and aborts, and TakeLine splits a header line off
 * the input. WriteScratch writes into one temporary folder, made on first use and removed when its
 * static owner is destroyed at exit. RoundedRecordCount divides with rounding in integers, and
 * StartApplication makes at most one QApplication.
 */
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

void Fail(const char* what, const QByteArray& detail) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toPercentEncoding(" ").constData());
    std::fflush(stderr);
    std::abort();
}

QByteArray TakeLine(QByteArray& input) {
    const qsizetype end = input.indexOf('\n');
    // With no LF the whole input is the line and nothing is left; "ab\ncd" gives "ab" and leaves
    // "cd".
    const QByteArray line = input.left(end < 0 ? input.size() : end);
    input.remove(0, end < 0 ? input.size() : end + 1);
    return line;
}

QString ScratchFolder() {
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        auto made = std::make_unique<QTemporaryDir>(base + QStringLiteral("/orvalen-fuzz-XXXXXX"));
        if (!made->isValid())
            Fail("no scratch folder", made->errorString().toUtf8());
        return made;
    }();
    return folder->path() + QLatin1Char('/');
}

QString WriteScratch(const QString& name, const QByteArray& bytes) {
    const QString path = ScratchFolder() + name;
    QFile file(path);
    // A short write counts as a failure, so a target never reads a file holding fewer bytes than
    // it was given.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the scratch file", path.toUtf8());
    return path;
}

qint64 RoundedRecordCount(qint64 fileLength, int recordLength) {
    const qint64 whole = fileLength / recordLength;
    const qint64 twiceRest = 2 * (fileLength % recordLength);
    // Compares twice the remainder with the record length to round halves to even without floating
    // point. Length 15 with 6-byte records gives whole 2 and twiceRest 6, a tie with an even
    // whole, so 2. Length 9 gives whole 1 and twiceRest 6, a tie with an odd whole, so 2.
    if (twiceRest > recordLength || (twiceRest == recordLength && whole % 2 == 1))
        return whole + 1;
    return whole;
}

void StartApplication() {
    // A second call keeps the existing application, since Qt allows only one per process.
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "orvalen-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
}

}  // namespace fuzz
