/*
 * Builds an in-memory Folder of named byte arrays from the parsed Sources: script records, text
 * files, a fixed-length caption file, a colour table, painted pictures and a codec marker file.
 * The Add functions each fill the same Folder, and WriteFolder then makes a directory match it.
 * Errors are collected as text lines rather than thrown.
 */
#include "tools/ContentFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

#include "media/CaptionFile.h"
#include "platform/Ansi.h"
#include "prayers/Tables.h"
#include "tools/ControlPictures.h"
#include "tools/MarkerPictures.h"
#include "tools/StepPictures.h"
#include "tools/TextMarkup.h"

namespace content {

namespace {

// JPEG for the painted scenes, PNG where the picture has transparent parts or must stay
// sharp at a few pixels.
QByteArray Encoded(const QImage& image, const char* format) {
    // The image is encoded into a memory buffer, and the quality setting is applied only when the
    // format is JPEG.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (qstrcmp(format, "jpeg") == 0)
        writer.setQuality(90);
    writer.write(image);
    return bytes;
}

}  // namespace

// Each script becomes one file whose bytes are its steps' codes joined in step order.
void AddScripts(const Sources& sources, Folder* files) {
    for (const Script& script : sources.scripts) {
        QByteArray records;
        for (const ScriptStep& step : script.steps)
            records.append(step.code);
        files->insert(script.name + QStringLiteral(".gui"), records);
    }
}

void AddTexts(const QMap<QByteArray, QByteArray>& texts, Folder* files) {
    for (auto text = texts.begin(); text != texts.end(); ++text)
        files->insert(Code(text.key()) + QStringLiteral(".t"), TextFile(text.value()));
}

void AddCaptions(const Sources& sources, Folder* files) {
    // The file holds as many records as the highest record number, so unused records stay filled
    // with spaces; for example, records 1 and 4 give four records.
    const int records = sources.captions.isEmpty() ? 0 : sources.captions.lastKey();
    QByteArray file(records * CaptionFile::RecordLength, ' ');
    for (const Caption& caption : sources.captions) {
        QByteArray bytes;
        Ansi::Encode(caption.text, &bytes);  // checked to fit by ContentRules
        // Record n starts at (n - 1) × RecordLength. Only the encoded bytes are overwritten, so
        // the rest of the record keeps its space padding.
        file.replace((caption.record - 1) * CaptionFile::RecordLength, bytes.size(), bytes);
    }
    files->insert(QStringLiteral("TexImage.dat"), file);
}

void AddColours(const Sources& sources, Folder* files) {
    QByteArray table;
    for (const Colour& colour : sources.colours)
        table.append(colour.bbggrr);
    files->insert(QStringLiteral("coltex.txt"), table);
}

void AddPictures(const Sources& sources, const QString& skinFolder, Folder* files,
                 QStringList* errors) {
    for (const PictureSource& picture : sources.pictures) {
        QString error;
        const QImage image =
            art::PaintStepPicture(picture.motif, picture.sky, picture.title, &error);
        // A picture that fails to paint is reported with its origin and skipped, while the others
        // are still added.
        if (image.isNull()) {
            errors->append(picture.origin.Describe() + QStringLiteral(": ") + error);
            continue;
        }
        files->insert(Code(picture.code) + QStringLiteral(".i"), Encoded(image, "jpeg"));
    }
    // The fixed pictures numbered 9900 to 9904 are painted from freshly filled marker tables, not
    // from Sources.
    PrayerState tables;
    FillMarkerTables(tables);
    files->insert(QStringLiteral("9900.i"), Encoded(art::PaintRosaryPicture(tables), "png"));
    files->insert(QStringLiteral("9901.i"), Encoded(art::PaintBeadMarker(), "png"));
    files->insert(QStringLiteral("9903.i"), Encoded(art::PaintStationsPicture(tables), "png"));
    files->insert(QStringLiteral("9904.i"), Encoded(art::PaintStationMarker(), "png"));
    const QMap<QString, QImage> controls = art::MakeControlPictures(skinFolder, errors);
    for (auto control = controls.begin(); control != controls.end(); ++control)
        files->insert(control.key() + QStringLiteral(".i"), Encoded(control.value(), "png"));
}

void AddCodecFile(Folder* files) {
    files->insert(
        QStringLiteral("nsnmm.snc"),
        QByteArray("Orvalen: MPEG Layer-3 codec entry. The sounds are decoded by the "
                   "system's own codecs; this file only marks the codec step as done.\r\n"));
}

bool WriteFolder(const QString& folder, const Folder& files, QStringList* errors) {
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        errors->append(folder + QStringLiteral(": cannot be created"));
        return false;
    }
    // Files that the Folder does not name are deleted first, so that the directory ends up holding
    // only this Folder.
    for (const QString& stale : dir.entryList(QDir::Files | QDir::Hidden))
        if (!files.contains(stale))
            dir.remove(stale);
    for (auto file = files.begin(); file != files.end(); ++file) {
        // QSaveFile replaces each file only on commit. The first failure stops the loop, and files
        // written before it stay replaced.
        QSaveFile save(dir.filePath(file.key()));
        if (!save.open(QIODevice::WriteOnly) || save.write(file.value()) != file.value().size() ||
            !save.commit()) {
            errors->append(dir.filePath(file.key()) + QStringLiteral(": cannot be written"));
            return false;
        }
    }
    return true;
}

}  // namespace content
