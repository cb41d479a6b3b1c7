#include "tools/SpeechSynthesis.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include "tools/RiffWave.h"

namespace content {

namespace {

// Everything below goes into the cache key: change any of it and the sounds are made anew.
const QString Recipe = QStringLiteral("orvalen speech 2");
const QStringList SpeechOptions{QStringLiteral("-b"), QStringLiteral("1"),    // UTF-8 input
                                QStringLiteral("-s"), QStringLiteral("145"),  // words a minute
                                QStringLiteral("-p"), QStringLiteral("45"),
                                QStringLiteral("-g"), QStringLiteral("1")};
// Levelled: rumble cut, dynamics evened out, peaks at -1.5 dB; a short silence before and
// a longer one after, so that one prayer does not run into the next.
const QStringList LevelEffects =
    QStringLiteral(
        "gain -3 highpass 70 compand 0.02,0.25 -60,-60,-40,-22,-10,-8,0,-6 -3 -90 0.1 "
        "gain -n -1.5 pad 0.3 0.9")
        .split(QLatin1Char(' '));
constexpr int ToolTimeout = 120000;

bool Run(const QString& program, const QStringList& arguments, const QByteArray& input,
         QByteArray* output, QString* error) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        *error = program + QStringLiteral(" could not be started: ") + process.errorString();
        return false;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(ToolTimeout) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") +
                 QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// Spoken and levelled: 16-bit mono samples at the sample rate.
bool Speak(const SoundRecipe& recipe, const QString& workFolder, QByteArray* samples,
           QString* error) {
    const QString spoken = QDir(workFolder).filePath(QString::fromLatin1(recipe.code) + ".wav");
    QStringList speech = SpeechOptions;
    speech << QStringLiteral("-v") << recipe.voice << QStringLiteral("--stdin")
           << QStringLiteral("-w") << spoken;
    if (!Run(QStringLiteral("espeak-ng"), speech, recipe.words.toUtf8(), nullptr, error))
        return false;
    QStringList level{QStringLiteral("-V1"), spoken,
                      QStringLiteral("-t"),  QStringLiteral("raw"),
                      QStringLiteral("-r"),  QString::number(SpeechSynthesis::SampleRate),
                      QStringLiteral("-e"),  QStringLiteral("signed"),
                      QStringLiteral("-b"),  QStringLiteral("16"),
                      QStringLiteral("-c"),  QStringLiteral("1"),
                      QStringLiteral("-")};
    level += LevelEffects;
    const bool levelled = Run(QStringLiteral("sox"), level, {}, samples, error);
    QFile::remove(spoken);
    if (levelled && samples->isEmpty())
        *error = QStringLiteral("sox wrote no sound");
    return levelled && !samples->isEmpty();
}

}  // namespace

SpeechSynthesis::SpeechSynthesis(const QString& cacheFolder) : cacheFolder_(cacheFolder) {}

QString SpeechSynthesis::CachePath(const SoundRecipe& recipe) const {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(Recipe.toUtf8());
    digest.addData(SpeechOptions.join(' ').toUtf8());
    digest.addData(LevelEffects.join(' ').toUtf8());
    digest.addData(recipe.voice.toUtf8() + '\n');
    digest.addData(recipe.format == SoundFormat::Mp3
                       ? QByteArray("mp3 ") + QByteArray::number(Mp3BitRate)
                       : QByteArray("pcm"));
    digest.addData(QByteArray("\n") + recipe.words.toUtf8());
    return QDir(cacheFolder_).filePath(QString::fromLatin1(digest.result().toHex()) + ".wav");
}

SpeechSynthesis::Result SpeechSynthesis::MakeOne(const SoundRecipe& recipe,
                                                 const QString& work) const {
    Result result;
    result.code = recipe.code;
    const QString cached = CachePath(recipe);
    result.key = cached;
    QFile file(cached);
    if (file.open(QIODevice::ReadOnly)) {
        result.wav = file.readAll();
        if (RiffWave::Inspect(result.wav)) {
            result.fromCache = true;
            return result;
        }
    }
    QByteArray samples;
    if (!Speak(recipe, work, &samples, &result.error))
        return result;
    if (recipe.format == SoundFormat::Pcm) {
        result.wav = RiffWave::PcmFile(samples, SampleRate);
    } else {
        const std::optional<QByteArray> mp3 = RiffWave::Mp3File(
            samples, SampleRate, Mp3BitRate, &result.error, RiffWave::OddData::ZeroByte);
        if (!mp3)
            return result;
        result.wav = *mp3;
    }
    QSaveFile save(cached);
    if (save.open(QIODevice::WriteOnly)) {
        save.write(result.wav);
        save.commit();  // a cache that cannot be written only costs time
    }
    return result;
}

QMap<QByteArray, QByteArray> SpeechSynthesis::Make(const QList<SoundRecipe>& recipes,
                                                   QStringList* errors) {
    QDir().mkpath(cacheFolder_);
    const QTemporaryDir work(QDir(cacheFolder_).filePath(QStringLiteral("work-XXXXXX")));
    if (!work.isValid()) {
        errors->append(cacheFolder_ + QStringLiteral(": no work folder can be made there"));
        return {};
    }
    const QString workPath = work.path();
    // Sounds of the same words in the same voice and format are made once.
    QMap<QString, SoundRecipe> distinct;
    for (const SoundRecipe& recipe : recipes)
        distinct.insert(CachePath(recipe), recipe);
    const QList<Result> results = QtConcurrent::blockingMapped(
        distinct.values(),
        [this, &workPath](const SoundRecipe& recipe) { return MakeOne(recipe, workPath); });
    QMap<QString, Result> byRecipe;
    for (const Result& result : results) {
        if (!result.error.isEmpty()) {
            errors->append(QStringLiteral("sound %1: ").arg(QString::fromLatin1(result.code)) +
                           result.error);
            continue;
        }
        ++(result.fromCache ? cached_ : made_);
        byRecipe.insert(result.key, result);
    }
    QMap<QByteArray, QByteArray> sounds;
    for (const SoundRecipe& recipe : recipes) {
        const auto made = byRecipe.constFind(CachePath(recipe));
        if (made != byRecipe.constEnd())
            sounds.insert(recipe.code, made->wav);
    }
    return sounds;
}

}  // namespace content
