/*
 * Checks the sources read by ReadSources against each other, and turns texts and sounds into the
 * forms the files need. CheckContent runs the script, picture, colour, sound-format, citation and
 * station-title checks one after another. None of them stops at a mistake: each appends its
 * findings to the shared errors list, so one run reports everything. CompileTexts and SoundSpeech
 * build maps by code for the file and speech steps and report mistakes the same way. ContrastRatio
 * and FromBbggrr turn the table's BBGGRR entries into colours and measure them against the panel
 * with WCAG's contrast formula.
 */
#include "tools/ContentRules.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "media/CaptionFile.h"
#include "platform/Ansi.h"
#include "tools/TextMarkup.h"

namespace content {

namespace {

// CompileTexts reports any text whose compiled bytes exceed this and leaves it out of its map.
constexpr int LongestText = 32767;
// CheckScripts holds the rosary and stations scripts to these counts, demanding exactly this many
// marker moves of each kind. CheckStationTitles walks stations 1 to Stations.
constexpr int SmallBeads = 50;
constexpr int LargeBeads = 5;
constexpr int Stations = 14;

// The colours of colours.txt whose meaning decides who speaks.
constexpr int PeopleColour = 2;      // amarillo claro: lo que responde el pueblo
constexpr int IndicationColour = 5;  // rosa: indicaciones, lo que se hace y no se reza

// Every caller in SoundSpeech has already ruled out Both, so only Leader and People reach here.
// Both would read as "leader".
QString VoiceName(Voice voice) {
    return voice == Voice::People ? QStringLiteral("people") : QStringLiteral("leader");
}

// The kind word of a step and the first digit of its code say the same.
void CheckStep(const ScriptStep& step, const Sources& sources, QStringList* errors) {
    // Maps the code's first digit to the kind word a script step must carry. For example, code
    // 1103 with kind "text" passes, while code 1103 with kind "sound" is reported as a text step.
    static const QMap<char, QString> kinds{{'0', QStringLiteral("picture")},
                                           {'1', QStringLiteral("text")},
                                           {'2', QStringLiteral("sound")}};
    // ReadScripts drops any step whose code is not four digits, so the code reaching here always
    // has a first character.
    const char digit = step.code.at(0);
    if (!kinds.contains(digit)) {
        Fail(errors, step.origin,
             QStringLiteral("unknown code %1: codes begin with 0, 1 or 2").arg(Code(step.code)));
        return;
    }
    if (kinds.value(digit) != step.kind) {
        Fail(errors, step.origin,
             QStringLiteral("code %1 is a %2 step, not a \"%3\"")
                 .arg(Code(step.code), kinds.value(digit), step.kind));
        return;
    }
    // The step must also name something written in the sources, chosen by the digit: a picture in
    // pictures.txt, a text in texts/ or a sound in sounds.txt.
    const bool known = (digit == '0' && sources.pictures.contains(step.code)) ||
                       (digit == '1' && sources.texts.contains(step.code)) ||
                       (digit == '2' && sources.sounds.contains(step.code));
    if (!known)
        Fail(errors, step.origin,
             QStringLiteral("unknown code %1: no %2 of that code is written")
                 .arg(Code(step.code), kinds.value(digit)));
}

// Counts steps, not distinct codes, so a code repeated in the script counts each time.
int CountCodes(const Script& script, const QList<QByteArray>& codes) {
    int count = 0;
    for (const ScriptStep& step : script.steps)
        if (codes.contains(step.code))
            ++count;
    return count;
}

// The index of the last step with one of the codes, -1 for none.
int LastIndexOf(const Script& script, const QList<QByteArray>& codes) {
    // Walks backwards, so the first hit is the last occurrence.
    for (int i = int(script.steps.size()) - 1; i >= 0; --i)
        if (codes.contains(script.steps.at(i).code))
            return i;
    return -1;
}

Origin ScriptOrigin(const Script& script) {
    return {QStringLiteral("scripts/") + script.name + QStringLiteral(".txt"), 1};
}

// Checks one kind of marker: the number of steps with any of the move codes must equal expected,
// and a hide step must come after the last move.
void CheckMarkerMoves(const Script& script, const QList<QByteArray>& moves, int expected,
                      const QByteArray& hide, QStringList* errors) {
    const int count = CountCodes(script, moves);
    if (count != expected)
        Fail(errors, ScriptOrigin(script),
             QStringLiteral("%1 moves of the marker (%2) where the picture has %3")
                 .arg(count)
                 .arg(QString::fromLatin1(moves.join('/')))
                 .arg(expected));
    const int lastMove = LastIndexOf(script, moves);
    const int lastHide = LastIndexOf(script, {hide});
    // With no move at all, lastMove is -1 and nothing fails. With moves but no hide, lastHide is
    // -1, which is below any move index, so the check fails. A hide that comes only before the
    // last move also fails.
    if (lastHide < lastMove)
        Fail(errors, ScriptOrigin(script),
             QStringLiteral("no %1 after the last move hides the marker").arg(Code(hide)));
}

// Each station is announced before its versicle: the n-th versicle 2101 (which moves the
// marker to station n) comes right after the sound of the station's title, 24NN, and right
// before its meditation, 22NN.
void CheckStationOrder(const Script& script, QStringList* errors) {
    // Counts the 2101 steps met so far, so the n-th one checks station n. For example, the third
    // 2101 needs 2403 just before it and 2203 just after it.
    int station = 0;
    for (qsizetype i = 0; i < script.steps.size(); ++i) {
        if (script.steps.at(i).code != "2101")
            continue;
        ++station;
        const QByteArray title = QByteArray::number(2400 + station);
        const QByteArray meditation = QByteArray::number(2200 + station);
        // The bounds tests stop a 2101 at the first or last step from reading outside the list;
        // such a step simply fails the check.
        const bool titleFirst = i > 0 && script.steps.at(i - 1).code == title;
        const bool meditationAfter =
            i + 1 < script.steps.size() && script.steps.at(i + 1).code == meditation;
        if (!titleFirst || !meditationAfter)
            Fail(errors, script.steps.at(i).origin,
                 QStringLiteral("station %1: its title %2 comes right before the versicle 2101 "
                                "and its meditation %3 right after it")
                     .arg(station)
                     .arg(Code(title), Code(meditation)));
    }
}

// The sound that announces a station (24NN) says the title its text (12NN) shows in the
// colour of titles.
void CheckStationTitles(const Sources& sources, QStringList* errors) {
    // Title lines start with the {3} marker, optionally after "~". The text is kept from "{" on,
    // so a leading "~" is dropped before the words are compared.
    static const QRegularExpression title(QStringLiteral("^~?\\{3\\}"));
    for (int station = 1; station <= Stations; ++station) {
        const QByteArray textCode = QByteArray::number(1200 + station);
        const QByteArray soundCode = QByteArray::number(2400 + station);
        // Stations that lack either the text or the sound are skipped here. The step checks report
        // missing codes where a script uses them.
        if (!sources.texts.contains(textCode) || !sources.sounds.contains(soundCode))
            continue;
        QStringList shown;
        for (const QString& line : sources.texts.value(textCode).lines)
            if (title.match(line).hasMatch())
                shown.append(line.mid(line.indexOf(QLatin1Char('{'))));
        // Both sides go through SpokenLines and JoinSpoken, so the sound's lines and the shown
        // title are compared in the same spoken form.
        const auto words = [](const QStringList& lines) {
            QStringList plain;
            for (const SpokenLine& line : SpokenLines(lines))
                plain.append(line.words);
            return JoinSpoken(plain);
        };
        const SoundSource& sound = sources.sounds.value(soundCode);
        if (words(sound.lines) != words(shown))
            Fail(errors, sound.origin,
                 QStringLiteral("sound %1 says \"%2\", but text %3 shows the title \"%4\"")
                     .arg(Code(soundCode), words(sound.lines), Code(textCode), words(shown)));
    }
}

void CheckScripts(const Sources& sources, QStringList* errors) {
    // Holds the name of every script read, so that afterwards each script the program opens can be
    // confirmed to exist.
    QSet<QString> names;
    for (const Script& script : sources.scripts) {
        names.insert(script.name);
        if (script.steps.isEmpty())
            Fail(errors, ScriptOrigin(script), QStringLiteral("no step"));
        for (const ScriptStep& step : script.steps)
            CheckStep(step, sources, errors);
        // Rosary scripts check the large-bead moves 2021/2022 and the small-bead moves 2023/2024
        // separately, both hidden by 2026. Stations scripts check the 2101 moves, hidden by 2109,
        // and their announcement order.
        if (script.name.startsWith(QLatin1String("ros"))) {
            CheckMarkerMoves(script, {"2021", "2022"}, LargeBeads, "2026", errors);
            CheckMarkerMoves(script, {"2023", "2024"}, SmallBeads, "2026", errors);
        } else if (script.name.startsWith(QLatin1String("via"))) {
            CheckMarkerMoves(script, {"2101"}, Stations, "2109", errors);
            CheckStationOrder(script, errors);
        }
    }
    // Each of these must exist as scripts/NAME.txt; the message names the .gui file that the
    // program reads.
    for (const char* needed : {"via1", "ros1", "ros2", "ros3", "ros4"})
        if (!names.contains(QLatin1String(needed)))
            errors->append(QStringLiteral("scripts/%1.txt: missing; the program reads %1.gui")
                               .arg(QLatin1String(needed)));
}

void CheckCaption(const Caption& caption, QStringList* errors) {
    QByteArray bytes;
    // An encoding failure and an overlong caption are reported separately. The length is measured
    // in Windows-1252 bytes, one per character.
    if (!Ansi::Encode(caption.text, &bytes))
        Fail(errors, caption.origin, QStringLiteral("a character that Windows-1252 lacks"));
    else if (bytes.size() > CaptionFile::RecordLength)
        Fail(errors, caption.origin,
             QStringLiteral("caption too long: %1 bytes, a record holds %2")
                 .arg(bytes.size())
                 .arg(CaptionFile::RecordLength));
}

void CheckPictures(const Sources& sources, QStringList* errors) {
    // Maps each caption record to the picture code that claimed it. It is used both to catch two
    // pictures sharing a record and to find captions that belong to no picture.
    QMap<int, QByteArray> byRecord;
    for (const PictureSource& picture : sources.pictures) {
        const int record = CaptionFile::RecordNumber(picture.code);
        if (byRecord.contains(record)) {
            Fail(errors, picture.origin,
                 QStringLiteral("pictures %1 and %2 would share caption record %3")
                     .arg(Code(byRecord.value(record)), Code(picture.code))
                     .arg(record));
        }
        // Inserting after a clash keeps the later picture, so a third picture on the same record
        // is compared with the second.
        byRecord.insert(record, picture.code);
        // ReadCaptions only accepts records 1 to 999, so a record below 1 can never be found in
        // captions and is reported on its own.
        if (record < 1)
            Fail(
                errors, picture.origin,
                QStringLiteral("picture %1 names no caption record (000)").arg(Code(picture.code)));
        else if (!sources.captions.contains(record))
            Fail(errors, picture.origin,
                 QStringLiteral("picture %1 has no caption %2 in captions.txt")
                     .arg(Code(picture.code))
                     .arg(record));
    }
    for (const Caption& caption : sources.captions) {
        CheckCaption(caption, errors);
        if (!byRecord.contains(caption.record))
            Fail(errors, caption.origin,
                 QStringLiteral("caption %1 belongs to no picture").arg(caption.record));
    }
    // The opening pictures of the two prayers, by weekday.
    for (const char* opening : {"0025", "0026", "0027", "0028", "0059", "0030", "0029", "0046",
                                "0047", "0048", "0049", "0050", "0051", "0052"})
        if (!sources.pictures.contains(opening))
            errors->append(QStringLiteral("pictures.txt: the opening picture %1 is missing")
                               .arg(QLatin1String(opening)));
}

void CheckColours(const Sources& sources, QStringList* errors) {
    // At least nine colours are needed, one for each marker {1} to {9}; more are allowed.
    if (sources.colours.size() < 9)
        errors->append(QStringLiteral("colours.txt: %1 colours; the markers {1} to {9} need nine")
                           .arg(sources.colours.size()));
    for (const Colour& colour : sources.colours) {
        // Each colour is measured against PanelColour. A colour equal to the panel gives a ratio
        // of 1 and fails, as does any ratio under LeastContrast.
        const double contrast = ContrastRatio(FromBbggrr(colour.bbggrr), PanelColour);
        if (contrast < LeastContrast)
            Fail(errors, colour.origin,
                 QStringLiteral("colour %1 is hard to read on the panel: contrast %2, at least %3")
                     .arg(QString::fromLatin1(colour.bbggrr))
                     .arg(contrast, 0, 'f', 2)
                     .arg(LeastContrast));
    }
}

// A citation as Spanish booklets write it: "(Lucas 1, 26-38)", several joined by "; ",
// the book named in full ("1 Pedro", not "1 P") and left out for another chapter of the
// same book ("(Hechos 1, 14; 2, 1-4)").
bool IsCitation(const QString& line) {
    // Matches the whole line: an optional "1 " to "3 " before a capitalised book name, then
    // chapter, comma, and a verse or verse range, then further citations after "; " whose book may
    // be left out. "(1 P 2, 3)" fails here, because a book name needs a capital followed by at
    // least one lowercase letter.
    static const QRegularExpression form(
        QStringLiteral("^\\((?:[1-3] )?\\p{Lu}\\p{Ll}+ \\d+, \\d+(?:-\\d+)?"
                       "(; ((?:[1-3] )?\\p{Lu}\\p{Ll}+ )?\\d+, \\d+(?:-\\d+)?)*\\)$"));
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    if (!form.match(line).hasMatch())
        return false;
    // The only words are the books: fewer than four letters is an abbreviation, but these.
    QRegularExpressionMatchIterator books = word.globalMatch(line);
    // Digits are not letters, so only book names are scanned. "(Lc 1, 26)" passes the form above
    // but is rejected here.
    while (books.hasNext()) {
        const QString book = books.next().captured();
        if (book.size() < 4 && book != QLatin1String("Job") && book != QLatin1String("Rut"))
            return false;
    }
    return true;
}

// Every mystery (texts 11NN) and every station (12NN) cites the passages it tells.
void CheckCitations(const Sources& sources, QStringList* errors) {
    // Strips the leading "~" and colour markers, so "~{3}(Lucas 1, 26-38)" is tested as "(Lucas 1,
    // 26-38)". Because the pattern is anchored, markers are removed only at the start.
    static const QRegularExpression marker(QStringLiteral("^~?(\\{\\d\\})*"));
    for (const TextSource& text : sources.texts) {
        // Only mysteries (11NN) and stations (12NN) need citations; other texts are not looked at.
        if (!text.code.startsWith("11") && !text.code.startsWith("12"))
            continue;
        int citations = 0;
        for (const QString& line : text.lines) {
            const QString plain = QString(line).remove(marker).trimmed();
            if (!plain.startsWith(QLatin1Char('(')))
                continue;
            // Any line that opens with "(" after its markers counts as a citation. A malformed one
            // is reported as malformed and still prevents the "cites no passage" report.
            ++citations;
            if (!IsCitation(plain))
                Fail(errors, text.origin,
                     QStringLiteral("text %1: \"%2\" is no citation of the form "
                                    "\"(Lucas 1, 26-38; Juan 19, 26-27)\"")
                         .arg(Code(text.code), plain));
            else if (!line.startsWith(QLatin1Char('~')))
                Fail(errors, text.origin,
                     QStringLiteral("text %1: the citation %2 is shown, not read aloud "
                                    "(mark it \"~\")")
                         .arg(Code(text.code), plain));
        }
        if (citations == 0)
            Fail(errors, text.origin,
                 QStringLiteral("text %1 cites no passage: a mystery or station cites what it "
                                "tells, \"(Lucas 1, 26-38)\"")
                     .arg(Code(text.code)));
    }
}

void CheckSoundFormats(const Sources& sources, QStringList* errors) {
    int mp3 = 0;
    for (const SoundSource& sound : sources.sounds)
        if (sound.format == SoundFormat::Mp3)
            ++mp3;
    // Compares in integers, without dividing. For example, 10 sounds need 3 in MP3: 2 × 4 = 8 < 10
    // fails, while 3 × 4 = 12 passes. With no sounds at all, nothing is reported.
    if (mp3 * 4 < sources.sounds.size())
        errors->append(
            QStringLiteral(
                "sounds.txt: %1 of %2 sounds in MPEG Layer-3; at least a quarter must be")
                .arg(mp3)
                .arg(sources.sounds.size()));
}

// This is WCAG's linearisation of an sRGB channel given from 0 to 255; the threshold and exponent
// are the standard's own.
double Linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// This is WCAG's relative luminance: white gives 1 and black gives 0.
double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) +
           0.0722 * Linear(colour.blue());
}

}  // namespace

// Each text is compiled on its own. A failing or overlong text is reported and omitted, so the map
// may hold fewer codes than sources.texts.
QMap<QByteArray, QByteArray> CompileTexts(const Sources& sources, QStringList* errors) {
    QMap<QByteArray, QByteArray> compiled;
    for (const TextSource& text : sources.texts) {
        QString error;
        const std::optional<QByteArray> bytes =
            CompileText(text.lines, int(sources.colours.size()), &error);
        if (!bytes) {
            Fail(errors, text.origin, QStringLiteral("text %1: ").arg(Code(text.code)) + error);
            continue;
        }
        if (bytes->size() > LongestText) {
            Fail(errors, text.origin,
                 QStringLiteral("text %1 has %2 characters, at most %3")
                     .arg(Code(text.code))
                     .arg(bytes->size())
                     .arg(LongestText));
            continue;
        }
        compiled.insert(text.code, *bytes);
    }
    return compiled;
}

QMap<QByteArray, QList<SpeechPart>> SoundSpeech(const Sources& sources, QStringList* errors) {
    QMap<QByteArray, QList<SpeechPart>> speech;
    for (const SoundSource& sound : sources.sounds) {
        QStringList lines;
        for (const QString& line : sound.lines) {
            if (!line.startsWith(QLatin1Char('='))) {
                lines.append(line);
                continue;
            }
            // The code after "=" is trimmed, so "= 1101" also names text 1101. An unknown code is
            // reported and the line is dropped.
            const QByteArray text = line.mid(1).trimmed().toLatin1();
            if (!sources.texts.contains(text)) {
                Fail(errors, sound.origin,
                     QStringLiteral("sound %1 speaks text %2, which is not written")
                         .arg(Code(sound.code), Code(text)));
                continue;
            }
            // The text's raw lines are spliced in, markers included, so their colours decide the
            // voice just as they do for the sound's own lines.
            lines.append(sources.texts.value(text).lines);
        }
        QList<SpeechPart> parts;
        QList<QStringList> partLines;
        for (const SpokenLine& line : SpokenLines(lines)) {
            // Indication lines are never spoken. They are reported and skipped, so the rest of the
            // sound still yields parts.
            if (line.colour == IndicationColour) {
                Fail(errors, sound.origin,
                     QStringLiteral("sound %1 would speak an indication {%2}, which is done, "
                                    "not prayed: \"%3\" (mark the line \"~\")")
                         .arg(Code(sound.code))
                         .arg(IndicationColour)
                         .arg(line.words));
                continue;
            }
            // Colour 0 means the line has no colour and takes the sound's voice. For example, in a
            // leader sound an uncoloured line is the leader's, while a {2} line is the people's
            // and is then reported as a mismatch below.
            const Voice voice = line.colour == PeopleColour ? Voice::People
                                : line.colour == 0          ? sound.voice
                                                            : Voice::Leader;
            // Reachable only for an uncoloured line in a Both sound, since a coloured line always
            // gets Leader or People.
            if (voice == Voice::Both) {
                Fail(errors, sound.origin,
                     QStringLiteral("sound %1 is said by both voices: its line \"%2\" needs "
                                    "a colour to say whose it is")
                         .arg(Code(sound.code), line.words));
                continue;
            }
            if (sound.voice != Voice::Both && voice != sound.voice) {
                Fail(errors, sound.origin,
                     QStringLiteral("sound %1 is the %2's, but \"%3\" is in the colour of "
                                    "the %4's words")
                         .arg(Code(sound.code), VoiceName(sound.voice), line.words,
                              VoiceName(voice)));
                continue;
            }
            // Consecutive lines of the same voice join one part. For example, lines in the voices
            // leader, leader, people, leader give three parts.
            if (parts.isEmpty() || parts.last().voice != voice) {
                parts.append({voice, QString()});
                partLines.append(QStringList());
            }
            partLines.last().append(line.words);
        }
        // partLines runs parallel to parts, index for index, until the words are joined here.
        for (qsizetype i = 0; i < parts.size(); ++i)
            parts[i].words = JoinSpoken(partLines.at(i));
        const auto says = [&parts](Voice voice) {
            return std::any_of(parts.begin(), parts.end(),
                               [voice](const SpeechPart& part) { return part.voice == voice; });
        };
        // A Both sound must have at least one part of each voice; otherwise the message names the
        // one voice it found.
        if (parts.isEmpty())
            Fail(errors, sound.origin,
                 QStringLiteral("sound %1 has no words").arg(Code(sound.code)));
        else if (sound.voice == Voice::Both && !(says(Voice::Leader) && says(Voice::People)))
            Fail(errors, sound.origin,
                 QStringLiteral("sound %1 is said by both voices, but only the %2 speaks")
                     .arg(Code(sound.code), VoiceName(parts.first().voice)));
        // The sound is stored even after mistakes, with whatever parts survived.
        speech.insert(sound.code, parts);
    }
    return speech;
}

// Each check appends to errors and returns, so this order only decides the order of the messages.
void CheckContent(const Sources& sources, QStringList* errors) {
    CheckScripts(sources, errors);
    CheckPictures(sources, errors);
    CheckColours(sources, errors);
    CheckSoundFormats(sources, errors);
    CheckCitations(sources, errors);
    CheckStationTitles(sources, errors);
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Divides the brighter luminance by the darker, each plus 0.05. White on black gives 1.05 /
    // 0.05 = 21; two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FromBbggrr(const QByteArray& bbggrr) {
    // Parsed as one hexadecimal number whose low byte is red, so "0000FF" gives red 255, green 0
    // and blue 0. Text that does not parse gives 0, which is black.
    const uint value = bbggrr.toUInt(nullptr, 16);
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

}  // namespace content
