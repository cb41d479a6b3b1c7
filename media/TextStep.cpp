#include "media/TextStep.h"

#include <algorithm>

#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "media/TextItem.h"
#include "platform/Ansi.h"
#include "platform/Events.h"
#include "platform/MessageBoxes.h"

const QString TextStep::FailureMessage = QStringLiteral(
    "Se ha producido un error al leer el texto de seguimiento del Santo Dorozav. Este error no "
    "impedirá que el programa siga funcionando, pero falta algún archivo de texto o está "
    "corrupto.");

namespace {
constexpr unsigned char CarriageReturn = 0x0D;
constexpr unsigned char ColourMarker = 0x9D;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
}  // namespace

TextStep::TextStep(const QString& filesPath, TextColours& colours, const PrayerFlags& flags,
                   const Controls& controls, const Services& services)
    : filesPath_(filesPath),
      colours_(colours),
      flags_(flags),
      controls_(controls),
      services_(services) {}

std::optional<QColor> TextStep::ColourOf(const QByteArray& bbggrr) {
    // Exactly six hexadecimal digits: a number reader would also take a sign, blanks or a
    // "0x" and make a colour of the rest.
    if (bbggrr.size() != 6 || !std::all_of(bbggrr.begin(), bbggrr.end(), IsHexDigit))
        return std::nullopt;
    const uint value = bbggrr.toUInt(nullptr, 16);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::optional<QByteArray> TextStep::ReadText(const StepCode& code) const {
    std::optional<QByteArray> item =
        TextItem::Read(filesPath_ + QString::fromLatin1(code) + QStringLiteral(".t"));
    if (item && item->size() > LongestText)
        return std::nullopt;
    return item;
}

bool TextStep::TakeColour(char digit, QColor& colour) {
    // A marker names colours 1 to 9 of the table; anything else (0, a letter, a colour the
    // table lacks) keeps the colour in force.
    const int entry = digit - '0';
    if (entry >= 1 && entry <= 9 && entry <= colours_.TextColors.size())
        colours_.TextColor = colours_.TextColors.at(entry - 1);
    // Before the first colour of all there is none to set again.
    if (colours_.TextColor.isEmpty())
        return true;
    const std::optional<QColor> read = ColourOf(colours_.TextColor);
    if (!read)
        return false;
    colour = *read;
    return true;
}

void TextStep::ShowTextStep(const StepCode& code) {
    const std::optional<QByteArray> text = ReadText(code);
    if (!text) {
        services_.messages.Show(FailureMessage);
        return;
    }
    RichTextBox* box = controls_.txtTexto;
    box->SetLocked(false);
    box->setFocus();
    if (Write(*text, true))
        controls_.cmdPausa->setFocus();
}

bool TextStep::Write(const QByteArray& text, bool live) {
    RichTextBox* box = controls_.txtTexto;
    const quint32 interruptions = flags_.Interruptions;
    box->SetText(QString());
    box->SetSelAlignment(RichTextBox::AlignCenter);
    QString pending;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text.at(i));
        if (byte == CarriageReturn) {
            // A CR of the text is written as CR LF; a line feed after it in the file is
            // written as it is, so a CR LF of the file makes two line breaks. Texts break
            // their lines with a lone CR.
            pending += QStringLiteral("\r\n");
        } else if (byte == ColourMarker) {
            const char digit = i + 1 < text.size() ? text.at(++i) : '\0';
            box->SetSelText(pending);
            pending.clear();
            QColor colour = box->SelColor();
            if (!TakeColour(digit, colour)) {
                // A colour record that is not a colour is a damaged colour table, told like
                // a damaged text.
                box->SetLocked(true);
                if (live)
                    services_.messages.Show(FailureMessage);
                return false;
            }
            box->SetSelColor(colour);
        } else {
            pending += Ansi::ToUnicode(byte);
        }
        if (!live)
            continue;
        services_.events.Process();
        if (flags_.Interruptions != interruptions) {
            box->SetLocked(true);
            return false;
        }
    }
    box->SetSelText(pending);
    box->SetLocked(true);
    return true;
}

void TextStep::NotePrayerStart() {
    startTextColor_ = colours_.TextColor;
    startSelColor_ = controls_.txtTexto->SelColor();
}

bool TextStep::RecallTextSteps(const QList<StepCode>& codes) {
    // Only the last text that can be read is written; those before it are gone through for
    // the colours they leave in force, without a box.
    colours_.TextColor = startTextColor_;
    std::optional<QByteArray> last;
    qsizetype lastAt = codes.size();
    while (!last && lastAt > 0)
        last = ReadText(codes.at(--lastAt));
    if (!last)
        return false;
    QColor colour = startSelColor_;
    for (qsizetype k = 0; k < lastAt; ++k) {
        const std::optional<QByteArray> text = ReadText(codes.at(k));
        if (!text)
            continue;
        for (qsizetype i = text->indexOf(char(ColourMarker)); i >= 0;
             i = text->indexOf(char(ColourMarker), i + 1)) {
            const char digit = i + 1 < text->size() ? text->at(++i) : '\0';
            if (!TakeColour(digit, colour))
                break;  // the step stopped there
        }
    }
    RichTextBox* box = controls_.txtTexto;
    box->SetSelColor(colour);
    box->SetLocked(false);
    Write(*last, false);
    return true;
}
