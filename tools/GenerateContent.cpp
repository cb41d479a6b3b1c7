// Compiles the content of data/ into the Files folder the program reads: step scripts,
// texts, captions, colours, pictures and sounds, in their exact formats. It reads every
// file back with the program's own readers and fails on any content error, so that a
// mistake in data/ stops the build instead of reaching a person at prayer.
//
//   orvalen_generate_content DATA_FOLDER SKIN_FOLDER FILES_FOLDER CACHE_FOLDER REPORT
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include "tools/ContentFiles.h"
#include "tools/ContentRules.h"
#include "tools/ContentSources.h"
#include "tools/FilesCheck.h"
#include "tools/SpeechSynthesis.h"
#include "tools/StepPictures.h"

namespace {

// One stream on standard output for the whole run, made on first use.
QTextStream& Out() {
    static QTextStream stream(stdout);
    return stream;
}

// Prints the count and each error, indented, on standard error, and gives 1 as the exit code for
// main to return.
int Fail(const QStringList& errors) {
    QTextStream err(stderr);
    err << "The content has " << errors.size() << " error(s):\n";
    for (const QString& error : errors)
        err << "  " << error << "\n";
    return 1;
}

// Pairs each sound with its speech parts and format; a sound with no speech entry gets an empty
// list.
QList<content::SoundRecipe> Recipes(const content::Sources& sources,
                                    const QMap<QByteArray, QList<content::SpeechPart>>& speech) {
    QList<content::SoundRecipe> recipes;
    for (const content::SoundSource& sound : sources.sounds)
        recipes.append({sound.code, speech.value(sound.code), sound.format});
    return recipes;
}

// Sums the sizes of the files directly in the folder; subfolders are not entered.
qint64 FolderSize(const QString& folder) {
    qint64 size = 0;
    QDirIterator files(folder, QDir::Files);
    while (files.hasNext())
        size += QFileInfo(files.next()).size();
    return size;
}

// Rounds to the nearest second first, so 125.6 s becomes 126 and prints "2 min 06 s".
QString Minutes(double seconds) {
    const int whole = int(seconds + 0.5);
    return QStringLiteral("%1 min %2 s").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// Builds the summary that is printed and saved at the end. It gives the written folder's file
// count and bytes, the split of sounds by format, how many were spoken now against taken from the
// cache, the engine line, and each script's playing time.
QString Report(const QString& filesFolder, const content::Sources& sources,
               const content::SpeechSynthesis& synthesis) {
    QString report;
    QTextStream text(&report);
    int mp3 = 0;
    for (const content::SoundSource& sound : sources.sounds)
        if (sound.format == content::SoundFormat::Mp3)
            ++mp3;
    const QDir dir(filesFolder);
    text << "Files folder: " << dir.entryList(QDir::Files).size() << " files, "
         << FolderSize(filesFolder) << " bytes\n";
    text << "Sounds: " << sources.sounds.size() << " (" << mp3 << " MPEG Layer-3 in WAV, "
         << sources.sounds.size() - mp3 << " PCM); " << synthesis.MadeCount() << " spoken now, "
         << synthesis.CachedCount() << " from the cache\n";
    text << synthesis.EngineLine() << "\n";
    const QMap<QString, double> seconds = content::PlayingSeconds(filesFolder, sources);
    for (auto script = seconds.begin(); script != seconds.end(); ++script)
        text << "  " << script.key() << " plays " << Minutes(script.value()) << " ("
             << QString::number(script.value(), 'f', 1) << " s of sound)\n";
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the GUI application start without a display; a platform set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Expects the program's name plus the four folders and the report path; any other count prints
    // usage and exits with 2.
    if (args.size() != 6) {
        QTextStream(stderr) << "usage: orvalen_generate_content DATA SKIN FILES CACHE REPORT\n";
        return 2;
    }
    const QString dataFolder = args.at(1), skinFolder = args.at(2), filesFolder = args.at(3),
                  cacheFolder = args.at(4), reportPath = args.at(5);

    QStringList errors;
    // All source reading, compiling and rule checks run before anything is built, so one run lists
    // every content error.
    const content::Sources sources = content::ReadSources(dataFolder, &errors);
    const QMap<QByteArray, QByteArray> texts = content::CompileTexts(sources, &errors);
    const QMap<QByteArray, QList<content::SpeechPart>> speech =
        content::SoundSpeech(sources, &errors);
    content::CheckContent(sources, &errors);
    if (!errors.isEmpty())
        return Fail(errors);

    // The folder is assembled in memory and written only once building and synthesis have added no
    // error.
    content::Folder files;
    content::AddScripts(sources, &files);
    content::AddTexts(texts, &files);
    content::AddCaptions(sources, &files);
    content::AddColours(sources, &files);
    content::AddPictures(sources, skinFolder, &files, &errors);
    content::AddCodecFile(&files);
    content::SpeechSynthesis synthesis(cacheFolder);
    const QMap<QByteArray, QByteArray> sounds = synthesis.Make(Recipes(sources, speech), &errors);
    for (auto sound = sounds.begin(); sound != sounds.end(); ++sound)
        files.insert(QString::fromLatin1(sound.key()) + QStringLiteral(".wav"), sound.value());
    if (!errors.isEmpty())
        return Fail(errors);

    // Reading back needs the written folder, so the check comes after writing.
    if (!content::WriteFolder(filesFolder, files, &errors))
        return Fail(errors);
    content::CheckFilesFolder(filesFolder, {&sources, texts}, &errors);
    if (!errors.isEmpty())
        return Fail(errors);

    const QString report = Report(filesFolder, sources, synthesis);
    Out() << report;
    // QSaveFile writes to a temporary file and replaces the report only on commit, so a
    // half-written report never appears.
    QSaveFile save(reportPath);
    if (save.open(QIODevice::WriteOnly)) {
        save.write(report.toUtf8());
        save.commit();
    }
    return 0;
}
