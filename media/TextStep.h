#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
struct Services;
}

// A text step writes the step's ".t" text centred into the text box. The byte 0x9D and
// the digit after it switch the colour to that entry of the colour table; a carriage
// return is a line break.
class TextStep {
  public:
    TextStep(PrayerState& state, MainControls& controls, platform::Services& services);

    // Reports a text that cannot be read or is too long and returns; the box keeps what
    // it had. A colour record that is not six hexadecimal digits is reported the same way
    // when a marker comes to it; what was written before stays. Stops writing when the person
    // finishes, pauses or exits meanwhile.
    void ShowTextStep(const StepCode& code);

    // A colour code of six hexadecimal digits, blue-green-red; none for anything else.
    static std::optional<QColor> ColourOf(const QByteArray& bbggrr);

    static constexpr int LongestText = 32767;
    static const QString FailureMessage;

  private:
    PrayerState& state_;
    MainControls& controls_;
    platform::Services& services_;
};
