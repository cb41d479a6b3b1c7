#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "sequence/PrayerState.h"

namespace platform {
class Events;
class MessageBoxes;
}  // namespace platform
class PictureBox;
class RichTextBox;

// A text step writes the step's ".t" text centred into the text box. The byte 0x9D and
// the digit after it switch the colour to that entry of the colour table; a carriage
// return is a line break.
class TextStep {
  public:
    struct Controls {
        RichTextBox* txtTexto;
        PictureBox* cmdPausa;  // takes the focus once the text is written
    };
    struct Services {
        platform::MessageBoxes& messages;
        platform::Events& events;
    };

    // filesPath: the data folder with its trailing separator. colours: the colour table
    // read, and the colour being written. flags: its Interruptions end the writing.
    TextStep(const QString& filesPath, TextColours& colours, const PrayerFlags& flags,
             const Controls& controls, const Services& services);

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
    const QString& filesPath_;
    TextColours& colours_;
    const PrayerFlags& flags_;
    Controls controls_;
    Services services_;
};
