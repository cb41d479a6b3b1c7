/*
 * Turns the readable text lines into two outputs: the bytes the text step reads, and the lines a
 * voice speaks. CompileText drops a leading "~" and joins the lines with a lone CR. It then checks
 * that each "{" is a "{d}" marker with d from 1 to colourCount and rewrites the marker as U+009D
 * and the digit before encoding to Windows-1252; TextFile quotes the result. SpokenLines reads the
 * same lines while tracking the colour in force, and JoinSpoken turns the spoken lines into one
 * run.
 */
#include "tools/TextMarkup.h"

#include <QRegularExpression>

#include "platform/Ansi.h"

namespace content {

namespace {

const QChar NotSpoken = QLatin1Char('~');

QString WithoutMarkers(const QString& line) {
    // Matches any single digit 0 to 9 with no range check; only CompileText rejects out-of-range
    // digits.
    static const QRegularExpression marker(QStringLiteral("\\{\\d\\}"));
    QString plain = line;
    return plain.remove(marker);
}

QString ShownLine(const QString& line) {
    // Only one "~" is dropped, so "~~a" is shown as "~a".
    return line.startsWith(NotSpoken) ? line.mid(1) : line;
}

}  // namespace

std::optional<QByteArray> CompileText(const QStringList& lines, int colourCount, QString* error) {
    QStringList shown;
    for (const QString& line : lines)
        shown.append(ShownLine(line));
    // For example, {"a", "~b"} becomes "a\rb".
    const QString text = shown.join(QLatin1Char('\r'));
    QString withMarkers;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('"')) {
            *error = QStringLiteral("a text cannot hold a double quote");
            return std::nullopt;
        }
        if (ch != QLatin1Char('{')) {
            withMarkers.append(ch);
            continue;
        }
        // The bound makes sure both following characters exist, so a "{" among the last two
        // characters is rejected.
        const bool wellFormed =
            i + 2 < text.size() && text.at(i + 1).isDigit() && text.at(i + 2) == QLatin1Char('}');
        if (!wellFormed) {
            *error = QStringLiteral("\"{\" that is no colour marker {1} to {9}: \"%1\"")
                         .arg(text.mid(i, 8));
            return std::nullopt;
        }
        const int digit = text.at(i + 1).digitValue();
        // "{0}" always fails here; with colourCount 3, "{4}" fails as well.
        if (digit < 1 || digit > colourCount) {
            *error = QStringLiteral("the marker {%1} names no colour (the table has %2)")
                         .arg(digit)
                         .arg(colourCount);
            return std::nullopt;
        }
        withMarkers.append(QChar(0x9D));
        withMarkers.append(text.at(i + 1));
        // Together with the loop's ++i, this moves past the digit and the "}".
        i += 2;
    }
    QByteArray bytes;
    if (!Ansi::Encode(withMarkers, &bytes)) {
        *error = QStringLiteral("a character that Windows-1252 lacks");
        return std::nullopt;
    }
    return bytes;
}

QByteArray TextFile(const QByteArray& text) {
    return '"' + text + "\"\r\n";
}

QList<SpokenLine> SpokenLines(const QStringList& lines) {
    static const QRegularExpression marker(QStringLiteral("\\{(\\d)\\}"));
    QList<SpokenLine> spoken;
    // The colour carries over from line to line, including through "~" lines and blank lines.
    int colour = 0;
    for (const QString& line : lines) {
        const QString shown = ShownLine(line);
        // A marker later in the line colours only the lines after it. For example, "{2}a {3}b"
        // then "c" gives colour 2 for the first line and 3 for the second.
        int lineColour = colour;
        QRegularExpressionMatchIterator markers = marker.globalMatch(shown);
        while (markers.hasNext()) {
            const QRegularExpressionMatch match = markers.next();
            colour = match.captured(1).toInt();
            if (match.capturedStart() == 0)
                lineColour = colour;
        }
        const QString plain = WithoutMarkers(shown).trimmed();
        // The "~" test uses the raw line, because the shown line has already lost its "~".
        if (!line.startsWith(NotSpoken) && !plain.isEmpty())
            spoken.append({lineColour, plain});
    }
    return spoken;
}

QString JoinSpoken(const QStringList& lines) {
    QStringList spoken;
    for (const QString& line : lines) {
        if (!spoken.isEmpty() && line.at(0).isUpper()) {
            QString& previous = spoken.last();
            static const QString punctuation = QStringLiteral(".,;:!?)»");
            // For example, {"Dios te salve", "Amén"} gives "Dios te salve. Amén", while a next
            // line that starts in lower case is joined with no period.
            if (!punctuation.contains(previous.back()))
                previous.append(QLatin1Char('.'));
        }
        spoken.append(line);
    }
    return spoken.join(QLatin1Char(' '));
}

}  // namespace content
