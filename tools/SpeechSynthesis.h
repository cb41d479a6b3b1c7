#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "tools/ContentRules.h"
#include "tools/ContentSources.h"

// The recorded prayers: words spoken in Spanish by SVOX Pico (espeak-ng where Pico is not
// installed), the leader's and the people's parts in two voices told apart by pitch and
// pace, joined with a short pause where the voice changes, levelled by sox, and stored as
// 16-bit PCM or as MPEG Layer-3 inside the WAV file. Each distinct sound is made once and
// kept in a cache folder under the digest of everything that makes it, so a build whose
// words did not change spends no time on them.
namespace content {

struct SoundRecipe {
    QByteArray code;
    QList<SpeechPart> parts;
    SoundFormat format = SoundFormat::Pcm;
};

class SpeechSynthesis {
  public:
    // Pico's own rate: its sound is kept as it comes, and espeak-ng's is brought to it.
    static constexpr int SampleRate = 16000;
    static constexpr int Mp3BitRate = 48000;

    enum class Engine { Pico, EspeakNg };

    // Pico when pico2wave is installed, else espeak-ng.
    explicit SpeechSynthesis(const QString& cacheFolder);

    // The WAV file of each recipe by code. Recipes are made side by side; their mistakes
    // go to errors.
    QMap<QByteArray, QByteArray> Make(const QList<SoundRecipe>& recipes, QStringList* errors);

    Engine UsedEngine() const { return engine_; }
    // One line that names the voice, and why when it is espeak-ng's.
    QString EngineLine() const;
    int MadeCount() const { return made_; }
    int CachedCount() const { return cached_; }

  private:
    struct Result {
        QByteArray code;
        QString key;  // the cache path: the same for the same words, voices and format
        QByteArray wav;
        QString error;
        bool fromCache = false;
    };
    Result MakeOne(const SoundRecipe& recipe, const QString& workFolder) const;
    QString CachePath(const SoundRecipe& recipe) const;

    QString cacheFolder_;
    Engine engine_ = Engine::Pico;
    int made_ = 0;
    int cached_ = 0;
};

}  // namespace content
