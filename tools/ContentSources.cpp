/*
 * Reads the content's sources from the data folder into a Sources value: step scripts, text and
 * sound sections, and the picture, caption and colour tables, which hold one entry per line.
 * ReadSources calls one reader per source. Each reader goes through ReadLines, which records every
 * line's file and number as its Origin, and then through ReadSections or ReadEntries, both of
 * which drop "#" notes. A mistake makes a reader skip that line or section, while Fail appends
 * "origin: message" to the shared errors list. So one pass reports every mistake and leaves what
 * could be read for the checks in ContentRules.
 */
#include "tools/ContentSources.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace content {

namespace {

// Keeps a source line together with where it came from, so that later mistakes can point at it.
struct Line {
    QString text;
    Origin origin;
};

// The lines of a UTF-8 file, numbered from 1; a file that cannot be read is an error.
QList<Line> ReadLines(const QString& path, const QString& shownName, QStringList* errors) {
    QFile file(path);
    QList<Line> lines;
    // An unreadable file gives no lines, so its reader adds nothing, but the run goes on.
    if (!file.open(QIODevice::ReadOnly)) {
        errors->append(shownName + QStringLiteral(": cannot be read: ") + file.errorString());
        return lines;
    }
    const QString text = QString::fromUtf8(file.readAll());
    int number = 0;
    // Any trailing "\r" is chopped, so files with Windows line endings read the same. A final
    // newline yields one empty last line, which the readers skip as blank.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        ++number;
        QString clean = line;
        if (clean.endsWith(QLatin1Char('\r')))
            clean.chop(1);
        lines.append({clean, {shownName, number}});
    }
    return lines;
}

// Notes are recognised after leading spaces too, as in "  # note".
bool IsNote(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char('#'));
}
bool IsBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

// Splits "WORD WORD ... -- comment" into its words and its comment.
QStringList WordsBeforeComment(const QString& line, QString* comment) {
    // Everything after the first "--" is the comment. For example, "mp3 leader -- Ave" gives the
    // words mp3 and leader and the comment Ave.
    const qsizetype dashes = line.indexOf(QStringLiteral("--"));
    *comment = dashes < 0 ? QString() : line.mid(dashes + 2).trimmed();
    const QString head = dashes < 0 ? line : line.left(dashes);
    return head.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Lines of a section without the blank lines around them.
QStringList TrimBlankLines(QStringList lines) {
    // Only the outer blank lines are removed; blank lines inside a section stay.
    while (!lines.isEmpty() && IsBlank(lines.first()))
        lines.removeFirst();
    while (!lines.isEmpty() && IsBlank(lines.last()))
        lines.removeLast();
    return lines;
}

// A section file: "@CODE rest" headings, each followed by its lines up to the next
// heading. Notes are left out; lines before the first heading must be blank.
struct Section {
    QString heading;  // the heading without "@"
    QStringList lines;
    Origin origin;
};

QList<Section> ReadSections(const QList<Line>& lines, QStringList* errors) {
    QList<Section> sections;
    for (const Line& line : lines) {
        // Notes are dropped before headings are looked for, so a "#" line never ends up among a
        // section's lines.
        if (IsNote(line.text))
            continue;
        // A heading needs "@" as the very first character; an indented "@" line is ordinary text.
        if (line.text.startsWith(QLatin1Char('@'))) {
            sections.append({line.text.mid(1).trimmed(), {}, line.origin});
        } else if (!sections.isEmpty()) {
            sections.last().lines.append(line.text);
        } else if (!IsBlank(line.text)) {
            Fail(errors, line.origin, QStringLiteral("text before the first \"@CODE\" heading"));
        }
    }
    for (Section& section : sections)
        section.lines = TrimBlankLines(section.lines);
    return sections;
}

// The code that opens a section heading, with the rest of the heading.
bool SplitHeading(const Section& section, QChar kind, QByteArray* code, QString* rest,
                  QStringList* errors) {
    // The code is the heading's first space-separated word: "@1101 Anunciación" gives code 1101
    // and rest "Anunciación". The kind digit keeps a sound code out of the texts and a text code
    // out of the sounds.
    const QString word = section.heading.section(QLatin1Char(' '), 0, 0);
    *rest = section.heading.mid(word.size()).trimmed();
    if (!IsStepCode(word) || word.at(0) != kind) {
        Fail(errors, section.origin,
             QStringLiteral("\"%1\" is no code of this kind (four digits beginning with %2)")
                 .arg(word, kind));
        return false;
    }
    *code = word.toLatin1();
    return true;
}

void ReadTexts(const QString& folder, Sources* sources, QStringList* errors) {
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // README.txt in the texts folder is skipped, so it may hold free prose.
        if (name == QLatin1String("README.txt"))
            continue;
        const QList<Line> lines =
            ReadLines(dir.filePath(name), QStringLiteral("texts/") + name, errors);
        for (const Section& section : ReadSections(lines, errors)) {
            TextSource text;
            if (!SplitHeading(section, QLatin1Char('1'), &text.code, &text.comment, errors))
                continue;
            // For a duplicate, the first text read is kept, and files are read in name order.
            if (sources->texts.contains(text.code)) {
                Fail(
                    errors, section.origin,
                    QStringLiteral("text %1 is written twice").arg(QString::fromLatin1(text.code)));
                continue;
            }
            text.lines = section.lines;
            text.origin = section.origin;
            // An empty text is reported but still stored, so steps naming it are not also reported
            // as unknown.
            if (text.lines.isEmpty())
                Fail(errors, section.origin,
                     QStringLiteral("text %1 is empty").arg(QString::fromLatin1(text.code)));
            sources->texts.insert(text.code, text);
        }
    }
}

void ReadSounds(const QString& path, Sources* sources, QStringList* errors) {
    const QList<Line> lines = ReadLines(path, QStringLiteral("sounds.txt"), errors);
    for (const Section& section : ReadSections(lines, errors)) {
        SoundSource sound;
        QString rest;
        if (!SplitHeading(section, QLatin1Char('2'), &sound.code, &rest, errors))
            continue;
        // The heading after the code must hold exactly two words, the format and then the voice,
        // as in "@2101 mp3 leader -- comment".
        const QStringList words = WordsBeforeComment(rest, &sound.comment);
        if (words.size() != 2) {
            Fail(errors, section.origin,
                 QStringLiteral("a sound heading is \"@CODE FORMAT VOICE -- comment\""));
            continue;
        }
        if (words.at(0) == QLatin1String("pcm")) {
            sound.format = SoundFormat::Pcm;
        } else if (words.at(0) == QLatin1String("mp3")) {
            sound.format = SoundFormat::Mp3;
        } else {
            Fail(errors, section.origin,
                 QStringLiteral("unknown sound format \"%1\" (pcm or mp3)").arg(words.at(0)));
            continue;
        }
        static const QMap<QString, Voice> voices{{QStringLiteral("leader"), Voice::Leader},
                                                 {QStringLiteral("people"), Voice::People},
                                                 {QStringLiteral("both"), Voice::Both}};
        if (!voices.contains(words.at(1))) {
            Fail(errors, section.origin,
                 QStringLiteral("unknown voice \"%1\" (leader, people or both)").arg(words.at(1)));
            continue;
        }
        sound.voice = voices.value(words.at(1));
        sound.lines = section.lines;
        sound.origin = section.origin;
        if (sound.lines.isEmpty())
            Fail(errors, section.origin,
                 QStringLiteral("sound %1 has no words").arg(QString::fromLatin1(sound.code)));
        // Unlike a repeated text, a repeated sound is reported and then replaces the earlier one.
        if (sources->sounds.contains(sound.code))
            Fail(errors, section.origin,
                 QStringLiteral("sound %1 is written twice").arg(QString::fromLatin1(sound.code)));
        sources->sounds.insert(sound.code, sound);
    }
}

// Files of one entry per line: "# notes", blank lines, and lines of words.
template <typename Each>
void ReadEntries(const QString& path, const QString& shownName, QStringList* errors, Each each) {
    for (const Line& line : ReadLines(path, shownName, errors)) {
        if (IsNote(line.text) || IsBlank(line.text))
            continue;
        each(line);
    }
}

void ReadScripts(const QString& folder, Sources* sources, QStringList* errors) {
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        errors->append(QStringLiteral("scripts/: no script"));
    for (const QString& name : names) {
        Script script;
        // The script's name is the file name without its last extension: "ros1.txt" gives ros1,
        // the form CheckScripts looks for.
        script.name = QFileInfo(name).completeBaseName();
        ReadEntries(
            dir.filePath(name), QStringLiteral("scripts/") + name, errors, [&](const Line& line) {
                // simplified() collapses runs of blanks, so the words after the kind are rejoined
                // with single spaces as the step's description.
                const QStringList words = line.text.simplified().split(QLatin1Char(' '));
                if (words.size() < 3 || !IsStepCode(words.at(0))) {
                    Fail(errors, line.origin, QStringLiteral("a step is \"CODE KIND what it is\""));
                    return;
                }
                script.steps.append({words.at(0).toLatin1(), words.at(1),
                                     words.mid(2).join(QLatin1Char(' ')), line.origin});
            });
        // A script is kept even if none of its lines were steps; CheckScripts then reports that it
        // has no step.
        sources->scripts.append(script);
    }
}

void ReadPictures(const QString& path, Sources* sources, QStringList* errors) {
    ReadEntries(path, QStringLiteral("pictures.txt"), errors, [&](const Line& line) {
        const QStringList words = line.text.simplified().split(QLatin1Char(' '));
        // A picture line needs a four-digit code starting with 0, a motif word, a sky word and a
        // title.
        if (words.size() < 4 || !IsStepCode(words.at(0)) || words.at(0).at(0) != QLatin1Char('0')) {
            Fail(errors, line.origin, QStringLiteral("a picture is \"CODE MOTIF SKY title\""));
            return;
        }
        // The title's lines are separated by "/", so "A/B" gives two lines, A and B.
        PictureSource picture{words.at(0).toLatin1(), words.at(1), words.at(2),
                              words.mid(3).join(QLatin1Char(' ')).split(QLatin1Char('/')),
                              line.origin};
        // Too many title lines and a repeated code are both reported, but the picture is still
        // stored, and a repeat replaces the earlier one.
        if (picture.title.size() > 2)
            Fail(errors, line.origin, QStringLiteral("a picture's title has at most two lines"));
        if (sources->pictures.contains(picture.code))
            Fail(errors, line.origin,
                 QStringLiteral("picture %1 is written twice")
                     .arg(QString::fromLatin1(picture.code)));
        sources->pictures.insert(picture.code, picture);
    });
}

void ReadCaptions(const QString& path, Sources* sources, QStringList* errors) {
    ReadEntries(path, QStringLiteral("captions.txt"), errors, [&](const Line& line) {
        const QString trimmed = line.text.trimmed();
        const QString number = trimmed.section(QLatin1Char(' '), 0, 0);
        bool ok = false;
        const int record = number.toInt(&ok);
        // Records run from 1 to 999. A first word that is not a number fails toInt and is
        // reported.
        if (!ok || record < 1 || record > 999) {
            Fail(errors, line.origin,
                 QStringLiteral("a caption is \"RECORD caption\", RECORD 1 to 999"));
            return;
        }
        if (sources->captions.contains(record))
            Fail(errors, line.origin, QStringLiteral("caption %1 is written twice").arg(record));
        // The caption is whatever follows the number, trimmed. A repeated record is reported and
        // replaces the earlier one.
        sources->captions.insert(record,
                                 {record, trimmed.mid(number.size()).trimmed(), line.origin});
    });
}

void ReadColours(const QString& path, Sources* sources, QStringList* errors) {
    // Matches a number, six hexadecimal digits, and then an optional description of the colour's
    // use.
    static const QRegularExpression form(QStringLiteral("^(\\d+)\\s+([0-9A-Fa-f]{6})\\s*(.*)$"));
    ReadEntries(path, QStringLiteral("colours.txt"), errors, [&](const Line& line) {
        const QRegularExpressionMatch match = form.match(line.text.trimmed());
        if (!match.hasMatch()) {
            Fail(errors, line.origin, QStringLiteral("a colour is \"NUMBER BBGGRR use\""));
            return;
        }
        const int number = match.captured(1).toInt();
        // The n-th entry must be numbered n. An entry out of order is reported, yet still appended
        // at the next position.
        if (number != sources->colours.size() + 1)
            Fail(errors, line.origin,
                 QStringLiteral("colour %1 out of order: colours are numbered 1, 2, 3 ...")
                     .arg(number));
        // The hex digits are upper-cased, so "00ff00" and "00FF00" are stored alike.
        sources->colours.append(
            {number, match.captured(2).toUpper().toLatin1(), match.captured(3), line.origin});
    });
}

}  // namespace

// Every located mistake takes the form "origin: what", with the origin as Origin::Describe gives
// it.
void Fail(QStringList* errors, const Origin& origin, const QString& what) {
    errors->append(origin.Describe() + QStringLiteral(": ") + what);
}

bool IsStepCode(const QString& word) {
    // Accepts exactly four ASCII digits: "0025" passes, while "25" and "00250" do not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4}$"));
    return digits.match(word).hasMatch();
}

// Each reader fills its own part of sources, so this order only decides the order of the errors. A
// missing file adds an error and leaves the other parts still read.
Sources ReadSources(const QString& dataFolder, QStringList* errors) {
    const QDir data(dataFolder);
    Sources sources;
    ReadScripts(data.filePath(QStringLiteral("scripts")), &sources, errors);
    ReadTexts(data.filePath(QStringLiteral("texts")), &sources, errors);
    ReadSounds(data.filePath(QStringLiteral("sounds.txt")), &sources, errors);
    ReadPictures(data.filePath(QStringLiteral("pictures.txt")), &sources, errors);
    ReadCaptions(data.filePath(QStringLiteral("captions.txt")), &sources, errors);
    ReadColours(data.filePath(QStringLiteral("colours.txt")), &sources, errors);
    return sources;
}

}  // namespace content
