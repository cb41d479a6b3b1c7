#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include "tools/ContentSources.h"

// The recorded prayers: words spoken by espeak-ng in Spanish at a calm pace, levelled by
// sox, stored as 16-bit PCM or as MPEG Layer-3 inside the WAV file. Each distinct sound is
// made once and kept in a cache folder under the digest of everything that makes it, so a
// build whose words did not change spends no time on them.
namespace content {

struct SoundRecipe {
    QByteArray code;
    QString words;
    QString voice;
    SoundFormat format = SoundFormat::Pcm;
};

class SpeechSynthesis {
  public:
    static constexpr int SampleRate = 22050;
    static constexpr int Mp3BitRate = 48000;

    explicit SpeechSynthesis(const QString& cacheFolder);

    // The WAV file of each recipe by code. Recipes are made side by side; their mistakes
    // go to errors.
    QMap<QByteArray, QByteArray> Make(const QList<SoundRecipe>& recipes, QStringList* errors);

    int MadeCount() const { return made_; }
    int CachedCount() const { return cached_; }

  private:
    struct Result {
        QByteArray code;
        QString key;  // the cache path: the same for the same words, voice and format
        QByteArray wav;
        QString error;
        bool fromCache = false;
    };
    Result MakeOne(const SoundRecipe& recipe, const QString& workFolder) const;
    QString CachePath(const SoundRecipe& recipe) const;

    QString cacheFolder_;
    int made_ = 0;
    int cached_ = 0;
};

}  // namespace content
