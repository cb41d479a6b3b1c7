#pragma once

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QStringList>

#include "tools/ContentSources.h"

// What the content must be for the program to play it: every step's file exists, every
// picture has its own caption record, the markers move exactly over the rosary's beads and
// the stations, each station is announced before its versicle, every meditation cites the
// passages it tells, texts and captions fit their files, and the colours can be read.
namespace content {

// The background of the text box, on which every colour must be readable.
const QColor PanelColour(88, 124, 151);
// The least contrast (WCAG's ratio) a colour of the table must have on the panel.
constexpr double LeastContrast = 3.4;

// The texts in the form of their files (see CompileText); the mistakes go to errors.
QMap<QByteArray, QByteArray> CompileTexts(const Sources& sources, QStringList* errors);

// One voice's run of words within a sound.
struct SpeechPart {
    Voice voice = Voice::Leader;  // the leader's or the people's, never both
    QString words;
};

// The words of each sound in the order they are said, in runs of one voice: a "=CODE"
// line stands for the spoken lines of that text, and each line is said in the voice its
// colour gives (the people's answer {2} by the people, every other colour by the leader,
// a line without a colour in the sound's voice). A sound whose colours disagree with its
// voice, and a spoken line in the colour of indications, are mistakes.
QMap<QByteArray, QList<SpeechPart>> SoundSpeech(const Sources& sources, QStringList* errors);

// The checks of the scripts, pictures, captions, colours and sounds against each other.
void CheckContent(const Sources& sources, QStringList* errors);

// WCAG's contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// A colour of the table: six hexadecimal digits, blue-green-red.
QColor FromBbggrr(const QByteArray& bbggrr);

}  // namespace content
