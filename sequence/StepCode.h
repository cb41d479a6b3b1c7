#pragma once

#include <QByteArray>

// A step code: four single-byte characters. The first selects the kind of step, the
// whole code is the stem of the step's data file. Codes are compared byte for byte.
using StepCode = QByteArray;

namespace StepKinds {
constexpr char Picture = '0';
constexpr char Text = '1';
constexpr char Sound = '2';
}  // namespace StepKinds
