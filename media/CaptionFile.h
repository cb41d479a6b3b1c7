#pragma once

#include <QString>
#include <optional>

#include "sequence/StepCode.h"

// The caption file holds 64-byte records of Windows-1252 text padded with spaces; record N
// (from 1) is the caption of the pictures whose codes end in the number N.
namespace CaptionFile {

constexpr int RecordLength = 64;

// The decimal number that the leading digits of the code's last three characters form,
// blanks around them removed; 0 when they do not begin with a digit.
int RecordNumber(const StepCode& code);

// The caption of record N with the spaces around it removed; an empty caption for a
// record past the end of the file. No caption for a record number below 1 or a file that
// cannot be read. The file is only ever opened for reading.
std::optional<QString> ReadCaption(const QString& path, int recordNumber);

}  // namespace CaptionFile
