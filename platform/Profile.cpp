/*
 * Reads and writes single INI values over a file's bytes with Windows profile rules. Parsed
 * decodes the bytes into lines and classifies each one as a comment or other line, a section
 * header, or a key. ReadValue and WriteValue then find the first matching section and key by
 * index. WriteValue edits only the line list and re-encodes it, so untouched lines keep their text
 * apart from line ends. The file versions wrap the two over FileSystem's read and write.
 */
#include "platform/Profile.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include "platform/Ansi.h"
#include "platform/FileSystem.h"

namespace Profile {
namespace {

bool IsBlank(QChar ch) {
    // The newline is not a blank because lines are already split on it; a stray CR counts as a
    // blank.
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\v') ||
           ch == QLatin1Char('\f') || ch == QLatin1Char('\r');
}

QString TrimTrailingBlanks(const QString& text) {
    int end = text.size();
    while (end > 0 && IsBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString TrimBlanks(const QString& text) {
    const QString right = TrimTrailingBlanks(text);
    int start = 0;
    while (start < right.size() && IsBlank(right.at(start)))
        ++start;
    return right.mid(start);
}

QString Unquote(const QString& value) {
    // Removes a matching pair only: "abc" becomes abc, while "abc' and a lone " stay as they are.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

QString Fit(const QString& text, int bufferSize) {
    // For a bufferSize of 5, at most 4 characters are kept; a bufferSize of 0 or less gives an
    // empty string.
    return text.left(qMax(0, bufferSize - 1));
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines of the file without their ends: CR LF or LF, and a last line without one.
QStringList SplitLines(const QByteArray& ini) {
    QStringList lines = Ansi::Decode(ini).split(QLatin1Char('\n'));
    // split always returns at least one element, so back() is valid. An empty input or one ending
    // in LF leaves a final empty element, which is dropped, so an empty file has no lines.
    if (lines.back().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

struct Entry {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    QString name;
    QString value;
};

Entry Classify(const QString& line) {
    const QString text = TrimBlanks(line);
    if (text.startsWith(QLatin1Char(';')))
        return {};
    if (text.startsWith(QLatin1Char('['))) {
        // The name runs to the last "]" of the line, or to its end when there is none.
        const int close = text.lastIndexOf(QLatin1Char(']'));
        // "[a]b]" names the section a]b; "[abc" names it abc; "[]" gives an empty name.
        return {Entry::Section, TrimBlanks(text.mid(1, close < 0 ? -1 : close - 1)), {}};
    }
    // Only the first "=" separates, so "a=b=c" is key a with value b=c; a line "=x" is a key with
    // an empty name.
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    return {Entry::Key, TrimBlanks(text.left(equals)), TrimBlanks(text.mid(equals + 1))};
}

// The parsed file, and where the first section of a name starts and ends.
struct Parsed {
    QStringList lines;
    QList<Entry> entries;

    explicit Parsed(const QByteArray& ini) : lines(SplitLines(ini)) {
        for (const QString& line : lines)
            entries.append(Classify(line));
    }
    // Index of the section's header line, or -1.
    int FindSection(const QString& section) const {
        // Key lines before any header belong to no section and are never found.
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).kind == Entry::Section && SameName(entries.at(i).name, section))
                return i;
        return -1;
    }
    // Index of the line after the section: the next header, or the end of the file.
    int SectionEnd(int header) const {
        int end = header + 1;
        while (end < entries.size() && entries.at(end).kind != Entry::Section)
            ++end;
        return end;
    }
    bool IsKey(int i, const QString& key) const {
        return entries.at(i).kind == Entry::Key && SameName(entries.at(i).name, key);
    }
};

QByteArray JoinLines(const QStringList& lines) {
    QByteArray bytes;
    // Every line, the last included, ends in CR LF.
    Ansi::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &bytes);
    return bytes;
}

}  // namespace

QString ReadValue(const QByteArray& ini, const QString& section, const QString& key,
                  const QString& defaultValue, int bufferSize) {
    const Parsed parsed(ini);
    const int header = parsed.FindSection(section);
    if (header >= 0) {
        const int end = parsed.SectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (parsed.IsKey(i, key))
                return Fit(Unquote(parsed.entries.at(i).value), bufferSize);
    }
    // The default is only trimmed of trailing blanks and is not unquoted, unlike a found value.
    return Fit(TrimTrailingBlanks(defaultValue), bufferSize);
}

QByteArray WriteValue(const QByteArray& ini, const QString& section, const QString& key,
                      const QString& value) {
    Parsed parsed(ini);
    QStringList& lines = parsed.lines;
    const QString keyLine = key + QLatin1Char('=') + value;
    const int header = parsed.FindSection(section);
    if (header < 0) {
        lines << QStringLiteral("[") + section + QStringLiteral("]") << keyLine;
        return JoinLines(lines);
    }
    const int end = parsed.SectionEnd(header);
    int lastKey = header;
    for (int i = header + 1; i < end; ++i) {
        if (parsed.IsKey(i, key)) {
            // The key is rewritten from its trimmed name, so blanks around the name or before "="
            // are lost, while the new value is written untrimmed and unquoted.
            lines[i] = parsed.entries.at(i).name + QLatin1Char('=') + value;
            return JoinLines(lines);
        }
        if (parsed.entries.at(i).kind == Entry::Key)
            lastKey = i;
    }
    // With no key in the section, lastKey is the header, so the key goes directly under it, ahead
    // of any comments there.
    lines.insert(lastKey + 1, keyLine);
    return JoinLines(lines);
}

QString ReadFileValue(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue, int bufferSize) {
    QByteArray ini;
    // The read's outcome is not checked; whatever bytes ini holds are searched.
    FileSystem::ReadWhole(path, &ini, nullptr);
    return ReadValue(ini, section, key, defaultValue, bufferSize);
}

bool WriteFileValue(const QString& path, const QString& section, const QString& key,
                    const QString& value) {
    QByteArray ini;
    // A missing file starts from no bytes, but a file that exists and cannot be read stops here,
    // before anything is written.
    if (QFile::exists(path) && !FileSystem::ReadWhole(path, &ini, nullptr))
        return false;
    return FileSystem::WriteWhole(path, WriteValue(ini, section, key, value), nullptr);
}

}  // namespace Profile
