#pragma once

#include <QtGlobal>
#include <optional>

// Files of fixed-length records. The record count is the file length divided by the record
// length, rounded to the nearest whole number with halves to even, held in 16 bits: no
// count for a count past 32767.
namespace RandomFile {

std::optional<qint16> RecordCount(qint64 fileLength, int recordLength);

}  // namespace RandomFile
