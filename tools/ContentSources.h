#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The content as people edit it in data/: readable UTF-8 text. Reading collects every
// mistake of form with its file and line; what the parts mean together is checked by
// ContentRules.
namespace content {

// Where a piece of content was written, for the messages.
struct Origin {
    QString file;
    int line = 0;
    QString Describe() const { return file + QLatin1Char(':') + QString::number(line); }
};

// Adds "file:line: what" to the errors.
void Fail(QStringList* errors, const Origin& origin, const QString& what);

// A step's code (ASCII digits) as text, for the messages and the files' names.
inline QString Code(const QByteArray& code) {
    return QString::fromLatin1(code);
}

struct ScriptStep {
    QByteArray code;
    QString kind;  // "picture", "text" or "sound"
    QString comment;
    Origin origin;
};

// data/scripts/NAME.txt, written as NAME.gui.
struct Script {
    QString name;
    QList<ScriptStep> steps;
};

struct TextSource {
    QByteArray code;
    QString comment;
    QStringList lines;  // as written, markers and "~" included
    Origin origin;
};

enum class SoundFormat { Pcm, Mp3 };

// Who says a sound's words: the one who leads the prayer, the people who answer, or both
// in turn (the leader's half, then the people's).
enum class Voice { Leader, People, Both };

struct SoundSource {
    QByteArray code;
    SoundFormat format = SoundFormat::Pcm;
    Voice voice = Voice::Leader;
    QString comment;
    QStringList lines;  // words, or "=CODE" to speak a text
    Origin origin;
};

struct PictureSource {
    QByteArray code;
    QString motif;
    QString sky;
    QStringList title;  // one or two lines
    Origin origin;
};

struct Caption {
    int record = 0;
    QString text;
    Origin origin;
};

struct Colour {
    int number = 0;
    QByteArray bbggrr;
    QString use;
    Origin origin;
};

struct Sources {
    QList<Script> scripts;
    QMap<QByteArray, TextSource> texts;
    QMap<QByteArray, SoundSource> sounds;
    QMap<QByteArray, PictureSource> pictures;
    QMap<int, Caption> captions;
    QList<Colour> colours;
};

// Reads data/: scripts/*.txt, texts/*.txt, sounds.txt, pictures.txt, captions.txt and
// colours.txt. Mistakes of form are appended to errors.
Sources ReadSources(const QString& dataFolder, QStringList* errors);

// A step code as the scripts write it: four ASCII digits.
bool IsStepCode(const QString& word);

}  // namespace content
