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

// The words to speak: markers removed, lines marked "~" left out. A line break is a pause
// where the next line starts a new sentence (a capital letter) and the line has no
// punctuation of its own.
QString SpokenWords(const QStringList& lines);

}  // namespace content
