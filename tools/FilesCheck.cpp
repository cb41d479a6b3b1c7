/*
 * Checks a written Files folder by reading it back as the program would and comparing the result
 * with the sources and the compiled texts. CheckFilesFolder runs seven independent checks. Each
 * appends its messages to the shared error list and goes on past a mismatch, so one run reports
 * every difference found. PlayingSeconds reuses the WAV inspection to total each script's sound
 * time for the report.
 */
#include "tools/FilesCheck.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "media/CaptionFile.h"
#include "media/TextItem.h"
#include "prayers/ColourTable.h"
#include "prayers/Tables.h"
#include "sequence/StepScript.h"
#include "tools/MarkerPictures.h"
#include "tools/RiffWave.h"
#include "tools/StepPictures.h"
#include "tools/TextMarkup.h"

namespace content {

namespace {

// A file that cannot be opened gives empty bytes, so a missing sound reaches the WAV inspection
// instead of stopping the check.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture as the program's loader reads it: the format decided by content alone.
QImage LoadByContent(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Maps a step code's first digit to its file suffix: '0' gives ".i", '1' gives ".t", anything else
// ".wav". Code "1042" names "1042.t". The code must not be empty.
const char* Extension(char kind) {
    switch (kind) {
        case '0':
            return ".i";
        case '1':
            return ".t";
        default:
            return ".wav";
    }
}

void CheckScripts(const QDir& dir, const Sources& sources, QStringList* errors) {
    for (const Script& script : sources.scripts) {
        const QString name = script.name + QStringLiteral(".gui");
        // If the reader rejects the script, its steps are not compared and their files are not
        // looked for.
        const StepScript read = ReadStepScript(dir.filePath(name));
        if (!read.Ok()) {
            errors->append(name + QStringLiteral(": the step script reader says: ") + read.error);
            continue;
        }
        QList<StepCode> meant;
        for (const ScriptStep& step : script.steps)
            meant.append(step.code);
        // The codes must come back in the written order and number; a dropped or repeated step
        // counts as a difference.
        if (read.steps != meant)
            errors->append(name + QStringLiteral(": reads back as other steps"));
        for (const ScriptStep& step : script.steps) {
            const QString file = Code(step.code) + QLatin1String(Extension(step.code.at(0)));
            if (!QFile::exists(dir.filePath(file)))
                errors->append(
                    step.origin.Describe() +
                    QStringLiteral(": step %1 has no file %2").arg(Code(step.code), file));
        }
    }
}

void CheckTexts(const QDir& dir, const Meant& meant, int colourCount, QStringList* errors) {
    // Only texts that read back equal to the compiled text have their colour markers checked.
    for (auto text = meant.texts.begin(); text != meant.texts.end(); ++text) {
        const QString name = Code(text.key()) + QStringLiteral(".t");
        const std::optional<QByteArray> item = TextItem::Read(dir.filePath(name));
        if (!item || *item != text.value()) {
            errors->append(name + QStringLiteral(": the text reader reads another text"));
            continue;
        }
        for (qsizetype i = item->indexOf(ColourMarker); i >= 0;
             i = item->indexOf(ColourMarker, i + 1)) {
            // The byte after each marker must be a digit from 1 to the colour count. With three
            // colours, "4" fails, and a marker at the very end gives -1 and fails. The search
            // restarts one byte on, so every marker is seen.
            const int digit = i + 1 < item->size() ? item->at(i + 1) - '0' : -1;
            if (digit < 1 || digit > colourCount)
                errors->append(name + QStringLiteral(": a colour marker names no colour"));
        }
    }
}

void CheckCaptions(const QDir& dir, const Sources& sources, QStringList* errors) {
    const QString path = dir.filePath(QStringLiteral("TexImage.dat"));
    for (const PictureSource& picture : sources.pictures) {
        const int record = CaptionFile::RecordNumber(picture.code);
        const std::optional<QString> caption = CaptionFile::ReadCaption(path, record);
        // A record with no caption yields an empty text, so such a picture must read back an empty
        // caption. A failed read shows as "(none)" in the message.
        const QString wanted = sources.captions.value(record).text;
        if (!caption || *caption != wanted)
            errors->append(
                QStringLiteral("TexImage.dat: picture %1 reads caption \"%2\", not \"%3\"")
                    .arg(Code(picture.code), caption.value_or(QStringLiteral("(none)")), wanted));
    }
}

void CheckColours(const QDir& dir, const Sources& sources, QStringList* errors) {
    const std::optional<QList<QByteArray>> read =
        ColourTable::Read(dir.filePath(QStringLiteral("coltex.txt")));
    // The table read back must hold the bbggrr values in the order of sources.colours.
    QList<QByteArray> meant;
    for (const Colour& colour : sources.colours)
        meant.append(colour.bbggrr);
    if (!read || *read != meant)
        errors->append(QStringLiteral("coltex.txt: reads back as another table"));
}

void CheckPictures(const QDir& dir, QStringList* errors) {
    // Covers every ".i" file present, the control pictures included, not only those the scripts
    // name.
    for (const QString& name : dir.entryList({QStringLiteral("*.i")}, QDir::Files)) {
        const QImage image = LoadByContent(dir.filePath(name));
        if (image.isNull())
            errors->append(name + QStringLiteral(": the picture loader cannot read it"));
    }
}

bool Drawn(const QImage& picture, QPointF centre) {
    // Truncates the centre to a pixel and needs all nine pixels of the 3 x 3 block round it to
    // have some alpha. Centre (10.5, 14.5) tests x 9 to 11 and y 13 to 15. Callers check the
    // picture's size first.
    const QPoint pixel(int(centre.x()), int(centre.y()));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (qAlpha(picture.pixel(pixel + QPoint(dx, dy))) == 0)
                return false;
    return true;
}

template <size_t Rows>
void CheckMarks(const QImage& picture, const QString& name,
                const std::array<MarkerPos, Rows>& table, QPointF (*centre)(const MarkerPos&),
                QStringList* errors) {
    // The size is checked first so the centre tests run only on a picture of the size the centres
    // were computed for. Entries are numbered from 1 in the messages.
    if (picture.width() != art::MarkerPictureWidth ||
        picture.height() != art::MarkerPictureHeight) {
        errors->append(name + QStringLiteral(": not 335 x 105 pixels"));
        return;
    }
    for (size_t k = 0; k < Rows; ++k)
        if (!Drawn(picture, centre(table[k])))
            errors->append(
                name + QStringLiteral(": nothing drawn under the marker of entry %1").arg(k + 1));
}

void CheckMarkerPictures(const QDir& dir, QStringList* errors) {
    // The rosary picture is tested against both the small and the large bead tables, the stations
    // picture against the station table.
    PrayerState tables;
    FillMarkerTables(tables);
    const QImage rosary = LoadByContent(dir.filePath(QStringLiteral("9900.i")));
    const QImage stations = LoadByContent(dir.filePath(QStringLiteral("9903.i")));
    CheckMarks(rosary, QStringLiteral("9900.i"), tables.SmallBeadPos, art::BeadCentre, errors);
    CheckMarks(rosary, QStringLiteral("9900.i"), tables.LargeBeadPos, art::BeadCentre, errors);
    CheckMarks(stations, QStringLiteral("9903.i"), tables.StationPos, art::StationCentre, errors);
}

void CheckSounds(const QDir& dir, const Sources& sources, QStringList* errors) {
    for (const SoundSource& sound : sources.sounds) {
        const QString name = Code(sound.code) + QStringLiteral(".wav");
        const std::optional<RiffWave::Info> info = RiffWave::Inspect(ReadAll(dir.filePath(name)));
        // The format tag must match the declared format and the length must be positive; the
        // pad-byte test runs only on files that pass these.
        const quint16 tag =
            sound.format == SoundFormat::Mp3 ? RiffWave::FormatMpegLayer3 : RiffWave::FormatPcm;
        if (!info || info->formatTag != tag || info->Seconds() <= 0.0)
            errors->append(name + QStringLiteral(": not the WAV file it should be"));
        else if (info->dataBytes % 2 != 0)
            errors->append(name + QStringLiteral(": its data ends in RIFF's pad byte, which "
                                                 "GStreamer's WAVE reader does not play"));
    }
}

}  // namespace

void CheckFilesFolder(const QString& folder, const Meant& meant, QStringList* errors) {
    const QDir dir(folder);
    // Only the texts check uses the compiled texts; the others compare against the sources.
    const Sources& sources = *meant.sources;
    CheckScripts(dir, sources, errors);
    CheckTexts(dir, meant, int(sources.colours.size()), errors);
    CheckCaptions(dir, sources, errors);
    CheckColours(dir, sources, errors);
    CheckPictures(dir, errors);
    CheckMarkerPictures(dir, errors);
    CheckSounds(dir, sources, errors);
}

QMap<QString, double> PlayingSeconds(const QString& folder, const Sources& sources) {
    const QDir dir(folder);
    QMap<QByteArray, double> lengths;
    for (const SoundSource& sound : sources.sounds) {
        const std::optional<RiffWave::Info> info =
            RiffWave::Inspect(ReadAll(dir.filePath(Code(sound.code) + QStringLiteral(".wav"))));
        // A sound whose file cannot be read counts as zero seconds.
        lengths.insert(sound.code, info ? info->Seconds() : 0.0);
    }
    QMap<QString, double> seconds;
    for (const Script& script : sources.scripts) {
        double total = 0;
        for (const ScriptStep& step : script.steps)
            total += lengths.value(step.code);
        seconds.insert(script.name + QStringLiteral(".gui"), total);
    }
    return seconds;
}

}  // namespace content
