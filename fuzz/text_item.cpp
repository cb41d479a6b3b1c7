// The text of a text step. Input: a colour table on the first line, the ".t" file after it.
// The item is what the free-format rules take from the file. The text step writes every
// character of the item but the colour markers and the byte after each, one line break for
// each CR or LF, all centred, each character in the colour in force when it was written:
// the box's insertion colour at first, after each marker the colour of TextColor. A marker
// that leaves TextColor a record that is not a colour (a damaged table) ends the text there,
// told once.
#include <QTextBlock>
#include <QTextDocument>

#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "fuzz/FuzzSupport.h"
#include "media/TextItem.h"
#include "media/TextStep.h"
#include "platform/Ansi.h"
#include "prayers/ColourTable.h"
#include "tests/doubles/Doubles.h"

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

void CheckParsed(const QByteArray& bytes, const std::optional<QByteArray>& item) {
    qsizetype at = 0;
    while (at < bytes.size() && IsBlank(bytes.at(at)))
        ++at;
    if (at == bytes.size()) {
        fuzz::Check(!item, "an item in blanks");
        return;
    }
    fuzz::Check(item.has_value(), "no item after the blanks");
    if (bytes.at(at) == '"') {
        const qsizetype after = at + 1 + item->size();
        fuzz::Check(bytes.mid(at + 1).startsWith(*item) && !item->contains('"') &&
                        (after == bytes.size() || bytes.at(after) == '"'),
                    "a quoted item is not the text up to the next quote", *item);
        return;
    }
    fuzz::Check(bytes.mid(at).startsWith(*item) && !item->contains(',') && !item->contains('\r') &&
                    !item->endsWith(' '),
                "an unquoted item is not the text up to a comma or CR", *item);
    qsizetype after = at + item->size();
    while (after < bytes.size() && bytes.at(after) == ' ')
        ++after;
    fuzz::Check(after == bytes.size() || bytes.at(after) == ',' || bytes.at(after) == '\r',
                "an unquoted item stops early", *item);
}

// The text as characters and their colours; a line break is "\n" with no colour.
struct Written {
    QString text;
    QList<QColor> colours;
    bool badColour = false;  // the text ended at a record that is not a colour
};

Written Expected(const QByteArray& item, const QColor& boxColour, PrayerState& state) {
    Written written;
    QColor colour = boxColour;
    for (qsizetype i = 0; i < item.size(); ++i) {
        const auto byte = static_cast<unsigned char>(item.at(i));
        if (byte == '\r' || byte == '\n') {
            written.text += QLatin1Char('\n');
        } else if (byte == 0x9D) {
            if (++i < item.size()) {
                const int entry = item.at(i) - '0';
                if (entry >= 1 && entry <= 9 && entry <= state.TextColors.size())
                    state.TextColor = state.TextColors.at(entry - 1);
            }
            if (state.TextColor.isEmpty())
                continue;  // no colour yet to set again
            const std::optional<QColor> next = TextStep::ColourOf(state.TextColor);
            if (!next) {
                written.badColour = true;
                return written;
            }
            colour = *next;
        } else {
            written.text += Ansi::ToUnicode(byte);
            written.colours += colour;
        }
    }
    return written;
}

Written InBox(const RichTextBox* box) {
    Written written;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        if (block != box->document()->begin())
            written.text += QLatin1Char('\n');
        fuzz::Check(block.blockFormat().alignment() == Qt::AlignHCenter, "a line not centred");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            written.text += fragment.text();
            for (qsizetype k = 0; k < fragment.length(); ++k)
                written.colours += fragment.charFormat().foreground().color();
        }
    }
    return written;
}

struct Box {
    doubles::TestServices platform;
    PrayerState state;
    RichTextBox text;
    PictureBox pause;
    TextStep step{state.FilesPath, state, state, TextStep::Controls{&text, &pause},
                  TextStep::Services{platform.messages, platform.events}};

    Box() { state.FilesPath = fuzz::ScratchFolder(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartApplication();
    static Box* const box = new Box;  // kept for the life of the process, as Qt's own are

    QByteArray file = fuzz::Bytes(data, size);
    const QByteArray table = fuzz::TakeLine(file);
    CheckParsed(file, TextItem::Parse(file));
    const std::optional<QByteArray> item =
        TextItem::Read(fuzz::WriteScratch(QStringLiteral("1010.t"), file));
    fuzz::Check(item == TextItem::Parse(file), "the file reads otherwise than its bytes");

    const QColor boxColour(0x40, 0x40, 0x40);
    const QString before = QStringLiteral("Texto anterior");
    PrayerState& state = box->state;
    state.TextColors = ColourTable::Parse(table).value_or(ColourTable::BuiltIn());
    state.TextColor = "808080";
    box->text.SetText(before);
    box->text.SetSelColor(boxColour);
    box->platform.messages.shown.clear();
    box->step.ShowTextStep("1010");

    if (!item || item->size() > TextStep::LongestText) {
        fuzz::Check(box->platform.messages.shown.size() == 1, "a bad text was not reported once");
        fuzz::Check(box->text.Text() == before, "a bad text changed the box");
        return 0;
    }
    PrayerState model;
    model.TextColors = state.TextColors;
    model.TextColor = "808080";
    const Written expected = Expected(*item, boxColour, model);
    fuzz::Check(box->platform.messages.shown.size() == (expected.badColour ? 1 : 0),
                expected.badColour ? "a record that is not a colour was not reported once"
                                   : "a good text was reported");
    const Written written = InBox(&box->text);
    fuzz::Check(written.text == expected.text, "the box shows another text", written.text.toUtf8());
    fuzz::Check(written.colours == expected.colours, "a character in the wrong colour");
    fuzz::Check(state.TextColor == model.TextColor, "the colour in force is not the last marker's",
                state.TextColor);
    return 0;
}
