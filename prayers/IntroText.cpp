/*
 * Builds the introductory rich text by writing pieces at the selection point of a RichTextBox,
 * setting colour and alignment before each piece, so the order of calls decides the layout.
 * ShowIntroText picks the branch for the prayer. WriteRosaryHeading clears the box and writes the
 * Rosary heading, and WriteDayMysteries adds the day, its mysteries and their introduction, then
 * runs pending events. FillMysteryIntros fills the shared introductions array before
 * WriteDayMysteries reads it.
 */
#include "prayers/IntroText.h"

#include <QColor>

#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "platform/Events.h"
#include "prayers/IntroPassages.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString Quote = QStringLiteral("\"");

const QColor HeadingColour(128, 0, 128);
const QColor PassageColour(0, 0, 128);
const QColor DayColour(0, 255, 255);
const QColor IntroductionColour(255, 255, 255);

// DayIndex is 1-based, and outside 1..7 no passage is written, since .at(DayIndex - 1) would
// throw.
bool IsWeekday(qint16 dayIndex) {
    return dayIndex >= 1 && dayIndex <= 7;
}

// The passage with its citation, as one insertion: after it on the same line, or on a line
// of its own.
QString PassageWithCitation(const IntroPassages::Passage& passage, const QString& quote) {
    // The Rosary passes a straight double quote and the Way of the Cross an empty one. With
    // citationOnOwnLine a "\r\n" sits between text and citation; otherwise the citation's own
    // leading blanks are the gap.
    return passage.label + quote + passage.text + quote +
           (passage.citationOnOwnLine ? LineBreak : QString()) + passage.citation;
}

}  // namespace

IntroText::IntroText(const State& state, const Controls& controls, platform::Events& events)
    : state_(state), controls_(controls), events_(events) {}

void IntroText::ShowIntroText() {
    RichTextBox* box = controls_.txtTexto;
    // Mode and day are read at each point where they decide: a choice handled while events
    // run inside WriteDayMysteries may have changed them.
    if (state_.selection.Mode == Modes::Rosary)
        FillMysteryIntros();
    box->SetLocked(false);
    // Only a Rosary with a valid day clears the box, through WriteRosaryHeading; with any other
    // day the old content stays and is only relocked.
    if (state_.selection.Mode == Modes::Rosary && IsWeekday(state_.selection.DayIndex)) {
        WriteRosaryHeading();
        box->SetSelText(PassageWithCitation(
            IntroPassages::RosaryPassages.at(state_.selection.DayIndex - 1), Quote));
        WriteDayMysteries();
    }
    if (state_.selection.Mode == Modes::WayOfTheCross) {
        // Writing from code goes on while the box is locked.
        box->SetLocked(true);
        box->SetText(QString());
        box->SetSelText(LineBreak);
        box->SetSelAlignment(RichTextBox::AlignCenter);
        box->SetSelColor(HeadingColour);
        box->SetSelText(QStringLiteral("El Santo Zidedivev: ") +
                        QStringLiteral("Meditemos sobre la pasión y muerte de Nuestro Señor "
                                       "Jesucristo"));
        box->SetSelText(LineBreak);
        box->SetSelText(LineBreak);
        box->SetSelColor(PassageColour);
        if (IsWeekday(state_.selection.DayIndex))
            box->SetSelText(PassageWithCitation(
                IntroPassages::WayOfTheCrossPassages.at(state_.selection.DayIndex - 1), QString()));
    }
    box->SetLocked(true);
    controls_.cmdComenzar->setFocus();
}

void IntroText::WriteRosaryHeading() {
    RichTextBox* box = controls_.txtTexto;
    box->SetLocked(false);
    box->SetText(QString());
    box->SetSelText(LineBreak);
    box->SetSelAlignment(RichTextBox::AlignCenter);
    box->SetSelColor(HeadingColour);
    box->SetSelText(QStringLiteral("El Santo Dorozav: ") +
                    QStringLiteral("Devoción a Nuestra Madre la Virgen María"));
    box->SetSelText(LineBreak);
    box->SetSelText(LineBreak);
    box->SetSelColor(PassageColour);
}

void IntroText::WriteDayMysteries() {
    RichTextBox* box = controls_.txtTexto;
    // Reached only after IsWeekday passed, so day is 0..6; Wednesday, DayIndex 4, gives day 3.
    const size_t day = static_cast<size_t>(state_.selection.DayIndex - 1);
    box->SetSelText(LineBreak);
    box->SetSelText(LineBreak);
    box->SetSelColor(DayColour);
    box->SetSelText(state_.weekdays.DayNames.at(day) + QStringLiteral(" --> ") +
                    state_.weekdays.DayMysteryNames.at(day));
    box->SetSelColor(IntroductionColour);
    // DayMysterySet is 1-based, so a set of 2 picks mysteryIntros[1], the sorrowful introduction
    // that FillMysteryIntros built.
    box->SetSelText(LineBreak + state_.mysteryIntros.at(static_cast<size_t>(
                                    state_.weekdays.DayMysterySet.at(day) - 1)));
    // Lets repaints and queued input run before the box is locked; this is where the selection can
    // change under ShowIntroText.
    events_.Process();
    box->SetLocked(true);
}

void IntroText::FillMysteryIntros() {
    for (size_t set = 0; set < state_.mysteryIntros.size(); ++set) {
        const IntroPassages::MysterySet& mysteries = IntroPassages::MysterySets.at(set);
        QString intro = mysteries.introduction;
        for (const QString& title : mysteries.titles)
            intro += title;
        state_.mysteryIntros[set] = intro;
    }
}
