#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: libFuzzer's entry point, a check that stops the run when a
// reader breaks one of its own rules, and a scratch folder for readers that take a path.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Prints what went wrong and aborts, so that libFuzzer keeps the input as a finding.
[[noreturn]] void Fail(const char* what, const QByteArray& detail = QByteArray());
inline void Check(bool condition, const char* what, const QByteArray& detail = QByteArray()) {
    if (!condition)
        Fail(what, detail);
}

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Takes the first line (up to the first LF, which goes too) off the front of the input:
// targets that need a name or a number besides the file's bytes read them this way.
QByteArray TakeLine(QByteArray& input);

// Writes the bytes as the whole content of `name` in a folder of this process, in memory
// where /dev/shm exists, and returns the file's path. The folder goes when the process ends.
QString WriteScratch(const QString& name, const QByteArray& bytes);
// The scratch folder with a trailing "/".
QString ScratchFolder();

// The record count of a file of fixed-length records: the length divided by the record
// length, halves rounded to even, worked out in integers.
qint64 RoundedRecordCount(qint64 fileLength, int recordLength);

// A QApplication on the offscreen platform (unless one is chosen), for targets whose reader
// draws into a widget or loads image plugins.
void StartApplication();

}  // namespace fuzz
