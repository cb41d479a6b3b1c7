#include "tools/SpeechSynthesis.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include "tools/RiffWave.h"

namespace content {

namespace {

// Everything below goes into the cache key: change any of it and the sounds are made anew.
const QString Recipe = QStringLiteral("orvalen speech 3");
// Pico's markup (100 is Pico's own): its own pace is slow for prayers said by heart, so the
// leader speaks at 120 (the first half of a Hail Mary in about 9.8 s, with Pico's pauses at
// commas and full stops); the people answer lower and a little slower, as a church full
// of people does, so that the two are told apart.
const QString PicoLeader = QStringLiteral("<speed level=\"120\">%1</speed>");
const QString PicoPeople =
    QStringLiteral("<pitch level=\"74\"><speed level=\"110\">%1</speed></pitch>");
// espeak-ng: UTF-8 input, words a minute, pitch, gap between words; a man's voice leads
// and a woman's answers.
const QStringList EspeakOptions{QStringLiteral("-b"),  QStringLiteral("1"),  QStringLiteral("-s"),
                                QStringLiteral("160"), QStringLiteral("-p"), QStringLiteral("45"),
                                QStringLiteral("-g"),  QStringLiteral("1")};
const QString EspeakLeader = QStringLiteral("es");
const QString EspeakPeople = QStringLiteral("es+f2");
// Each part loses the silence around it; where the voice changes a short pause follows,
// the breath before the people answer.
const QStringList TrimEffects =
    QStringLiteral("silence 1 0.02 -48d reverse silence 1 0.02 -48d reverse")
        .split(QLatin1Char(' '));
const QString PauseSeconds = QStringLiteral("0.5");
// Levelled: rumble cut, dynamics evened out, peaks at -1.5 dB; a short silence before and
// a longer one after, so that one prayer does not run into the next.
const QStringList LevelEffects =
    QStringLiteral(
        "gain -3 highpass 70 compand 0.02,0.25 -60,-60,-40,-22,-10,-8,0,-6 -3 -90 0.1 "
        "gain -n -1.5 pad 0.15 0.5")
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

// One part spoken into the WAV file at path.
bool SpeakPart(SpeechSynthesis::Engine engine, const SpeechPart& part, const QString& path,
               QString* error) {
    const bool people = part.voice == Voice::People;
    if (engine == SpeechSynthesis::Engine::Pico) {
        const QString marked = (people ? PicoPeople : PicoLeader).arg(part.words);
        return Run(
            QStringLiteral("pico2wave"),
            {QStringLiteral("-l"), QStringLiteral("es-ES"), QStringLiteral("-w"), path, marked}, {},
            nullptr, error);
    }
    QStringList speech = EspeakOptions;
    speech << QStringLiteral("-v") << (people ? EspeakPeople : EspeakLeader)
           << QStringLiteral("--stdin") << QStringLiteral("-w") << path;
    return Run(QStringLiteral("espeak-ng"), speech, part.words.toUtf8(), nullptr, error);
}

// Spoken, joined and levelled: 16-bit mono samples at the sample rate.
bool Speak(SpeechSynthesis::Engine engine, const SoundRecipe& recipe, const QString& workFolder,
           QByteArray* samples, QString* error) {
    const QDir work(workFolder);
    const QString stem = QString::fromLatin1(recipe.code);
    QStringList made;
    const auto removeMade = [&made] {
        for (const QString& file : made)
            QFile::remove(file);
    };
    QStringList join{QStringLiteral("-V1")};
    for (qsizetype i = 0; i < recipe.parts.size(); ++i) {
        const QString spoken = work.filePath(stem + QStringLiteral("-%1.wav").arg(i));
        const QString trimmed = work.filePath(stem + QStringLiteral("-%1-trimmed.wav").arg(i));
        made << spoken << trimmed;
        if (!SpeakPart(engine, recipe.parts.at(i), spoken, error)) {
            removeMade();
            return false;
        }
        QStringList trim{QStringLiteral("-V1"),
                         spoken,
                         QStringLiteral("-r"),
                         QString::number(SpeechSynthesis::SampleRate),
                         QStringLiteral("-c"),
                         QStringLiteral("1"),
                         QStringLiteral("-b"),
                         QStringLiteral("16"),
                         trimmed};
        trim += TrimEffects;
        if (i + 1 < recipe.parts.size())
            trim << QStringLiteral("pad") << QStringLiteral("0") << PauseSeconds;
        if (!Run(QStringLiteral("sox"), trim, {}, nullptr, error)) {
            removeMade();
            return false;
        }
        join << trimmed;
    }
    join << QStringLiteral("-t") << QStringLiteral("raw") << QStringLiteral("-e")
         << QStringLiteral("signed") << QStringLiteral("-b") << QStringLiteral("16")
         << QStringLiteral("-c") << QStringLiteral("1") << QStringLiteral("-");
    join += LevelEffects;
    const bool levelled = Run(QStringLiteral("sox"), join, {}, samples, error);
    removeMade();
    if (levelled && samples->isEmpty())
        *error = QStringLiteral("sox wrote no sound");
    return levelled && !samples->isEmpty();
}

}  // namespace

SpeechSynthesis::SpeechSynthesis(const QString& cacheFolder)
    : cacheFolder_(cacheFolder),
      engine_(QStandardPaths::findExecutable(QStringLiteral("pico2wave")).isEmpty()
                  ? Engine::EspeakNg
                  : Engine::Pico) {}

QString SpeechSynthesis::EngineLine() const {
    return engine_ == Engine::Pico
               ? QStringLiteral("Voice: SVOX Pico (pico2wave -l es-ES)")
               : QStringLiteral(
                     "Voice: espeak-ng, since SVOX Pico (pico2wave, Debian package "
                     "libttspico-utils) is not installed");
}

QString SpeechSynthesis::CachePath(const SoundRecipe& recipe) const {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(Recipe.toUtf8());
    if (engine_ == Engine::Pico)
        digest.addData((QStringLiteral("pico ") + PicoLeader + PicoPeople).toUtf8());
    else
        digest.addData(
            (QStringLiteral("espeak-ng ") + EspeakOptions.join(' ') + EspeakLeader + EspeakPeople)
                .toUtf8());
    digest.addData((TrimEffects.join(' ') + PauseSeconds + LevelEffects.join(' ')).toUtf8());
    digest.addData(QByteArray::number(SampleRate));
    digest.addData(recipe.format == SoundFormat::Mp3
                       ? QByteArray("mp3 ") + QByteArray::number(Mp3BitRate)
                       : QByteArray("pcm"));
    for (const SpeechPart& part : recipe.parts)
        digest.addData(
            (part.voice == Voice::People ? QByteArray("\npeople: ") : QByteArray("\nleader: ")) +
            part.words.toUtf8());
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
    if (!Speak(engine_, recipe, work, &samples, &result.error))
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
