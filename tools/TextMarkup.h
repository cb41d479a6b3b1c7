#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The readable form of the texts: "{d}" for the colour marker (byte 0x9D, then the digit
// d), "~" at the start of a line that is shown but not spoken, one line per screen line.
namespace content {

// The marker byte of the text step: the digit after it chooses the colour.
constexpr char ColourMarker = char(0x9D);

// The text as the text step reads it: Windows-1252, lines joined by a lone CR, markers as
// 0x9D and the digit. None, with the reason, for a marker that is not "{1}" to "{9}" or
// names a colour past colourCount, a double quote, or a character Windows-1252 lacks.
std::optional<QByteArray> CompileText(const QStringList& lines, int colourCount, QString* error);

// The content of a ".t" file: the text as one quoted item, so that its commas and line
// breaks belong to it, and a CR LF.
QByteArray TextFile(const QByteArray& text);

// A line to speak with the colour it is shown in: the colour of the marker that opens
// it, else the one in force from the lines before (0 before any marker).
struct SpokenLine {
    int colour = 0;
    QString words;
};

// The lines to speak: markers removed, blank lines and lines marked "~" left out (their
// markers still choose the colour of the lines after them, as on screen).
QList<SpokenLine> SpokenLines(const QStringList& lines);

// Lines said one after another as one run of words. A line break is a pause where the
// next line starts a new sentence (a capital letter) and the line has no punctuation of
// its own.
QString JoinSpoken(const QStringList& lines);

}  // namespace content
