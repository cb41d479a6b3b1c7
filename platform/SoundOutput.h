#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>

class QAudioSink;

namespace platform {

// A sound's samples in SoundOutput's format, filled in while its file is decoded.
struct DecodedSound {
    QByteArray samples;
    bool complete = false;  // every sample is in
    bool failed = false;    // the data could not be decoded
};

// One output stream to the sound server, kept open from sound to sound. Each sound's
// samples are written into it, and silence between sounds, so the server never sees a
// stream end or start between two sounds: a server that buffers deeply drops what a
// closed stream had not yet played, and delays what a new stream first plays. A sound has
// been heard to its end once the stream's played time has passed its last sample, which
// counts the server's own buffering. The stream closes after some seconds without a sound.
class SoundOutput : public QObject {
  public:
    enum class Progress { Playing, HeardToEnd, Failed };

    SoundOutput();
    ~SoundOutput() override;

    // 44.1 kHz stereo 16-bit: what the sounds are decoded to.
    static QAudioFormat Format();

    // Plays the sound from its start, mixed with any other playing; its samples may still
    // be coming in. Opens the stream when it is closed or was lost.
    void Play(std::shared_ptr<const DecodedSound> sound);
    // Ends the sound at once, silent at once. Stopping a sound that does not play does
    // nothing.
    void Stop(const DecodedSound* sound);
    // How many bytes of the sound's samples the stream has taken so far; -1 for a sound
    // that does not play, or whose last sample has been taken.
    qint64 HandedOver(const DecodedSound* sound) const;
    // How far the sound has got; a sound that does not play reads HeardToEnd.
    Progress ProgressOf(const DecodedSound* sound) const;

  private:
    class Stream;
    void Open();
    void Close();
    void CloseWhenIdle();
    bool Lost() const;
    // Some sound has samples to come or not yet heard.
    bool Sounding() const;

    std::unique_ptr<Stream> stream_;
    std::unique_ptr<QAudioSink> sink_;
    QTimer idleClose_;
};

}  // namespace platform
