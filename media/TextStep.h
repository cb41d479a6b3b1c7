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

    // A prayer starts: the colours in force now are those its first text starts from.
    void NotePrayerStart();
    // Writes into the box, at once, what the text steps of `codes` (in script order) would
    // have left there had they been shown one after another since the prayer's start, the
    // colours carried from one to the next. Tells nothing, lets no events run and leaves
    // the focus alone; false, with the box as it was and the colour code of the prayer's
    // start, when none of them can be read.
    bool RecallTextSteps(const QList<StepCode>& codes);

    // A colour code of six hexadecimal digits, blue-green-red; none for anything else.
    static std::optional<QColor> ColourOf(const QByteArray& bbggrr);

    static constexpr int LongestText = 32767;
    static const QString FailureMessage;

  private:
    // The step's text; none for a text that cannot be read or is too long.
    std::optional<QByteArray> ReadText(const StepCode& code) const;
    // A colour marker's digit: the colour to write from now on, read from the table; false
    // for a colour record that is not a colour.
    bool TakeColour(char digit, QColor& colour);
    // Writes the text as the step does; `live` lets events run after every character and
    // tells a damaged colour record. False when the person stopped the prayer meanwhile or
    // the colour table is damaged.
    bool Write(const QByteArray& text, bool live);

    const QString& filesPath_;
    TextColours& colours_;
    const PrayerFlags& flags_;
    Controls controls_;
    Services services_;
    // The colours in force when the prayer started.
    QByteArray startTextColor_;
    QColor startSelColor_;
};
