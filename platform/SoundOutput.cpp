#include "platform/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace platform {

namespace {
// Long enough to bridge the steps between two sounds of a prayer; short enough that the
// program does not hold the sound device while idle. (A sound stopped before its end closes
// the stream at once.)
constexpr int IdleCloseMs = 5000;
// How far the stream may run ahead of what is heard while a sound plays: a moment in which
// the program is busy, or the machine loaded, must not leave a hole in the sound.
constexpr qint64 BufferUs = 100000;
// How far silence may run ahead of what is heard: a sound played between sounds is heard
// after this, on top of the poll that noticed the end of the one before.
constexpr qint64 SilenceAheadUs = 40000;
// How much of a sound is decoded before it starts: the decoder's first buffers come quickly
// and the next ones may not, on a loaded machine, and a sound must not stop to wait.
constexpr qint64 DecodedAheadUs = 300000;
// Silence with which a new stream opens: a server that buffers deeply may drop the first
// moments of a new stream, and they must not be a sound's.
constexpr qint64 OpeningSilenceUs = 300000;

// The time the stream takes to play so many bytes, and back; 64 bits, as a stream may run
// for hours.
qint64 Microseconds(qint64 bytes) {
    const QAudioFormat format = SoundOutput::Format();
    return bytes / format.bytesPerFrame() * 1000000 / format.sampleRate();
}
qint64 Bytes(qint64 microseconds) {
    const QAudioFormat format = SoundOutput::Format();
    return microseconds * format.sampleRate() / 1000000 * format.bytesPerFrame();
}
}  // namespace

// What the sound server reads: the samples of the sounds playing, mixed, as far as they
// are decoded, and silence before, between and after sounds, so that the stream does not
// end between sounds. While no samples are waiting, only a little silence goes ahead of
// what is heard, so that the next sound is not queued behind a buffer full of silence.
class SoundOutput::Stream : public QIODevice {
  public:
    // played: the microseconds of the stream heard so far.
    explicit Stream(std::function<qint64()> played) : played_(std::move(played)) {
        open(QIODevice::ReadOnly);
        playedStill_.start();
    }

    void Play(std::shared_ptr<const DecodedSound> sound) {
        Stop(sound.get());
        playing_.push_back({std::move(sound)});
    }
    void Stop(const DecodedSound* sound) {
        playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                      [sound](const Playing& p) { return p.sound.get() == sound; }),
                       playing_.end());
    }
    bool Plays(const DecodedSound* sound) const { return Find(sound) != nullptr; }
    qint64 PositionOf(const DecodedSound* sound) const {
        const Playing* playing = Find(sound);
        return playing && playing->end < 0 ? playing->position : -1;
    }
    // Where in the stream the sound's last sample ends: -1 while samples remain to be
    // handed to the server, and for a sound that is not playing.
    qint64 EndOf(const DecodedSound* sound) const {
        const Playing* playing = Find(sound);
        return playing ? playing->end : -1;
    }
    // Every sound's last sample is with the server, and the last of them ends at LastEnd.
    bool AllHandedOver() const {
        return std::all_of(playing_.begin(), playing_.end(),
                           [](const Playing& p) { return p.end >= 0; });
    }
    qint64 LastEnd() const {
        qint64 last = 0;
        for (const Playing& playing : playing_)
            last = std::max(last, playing.end);
        return last;
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return std::numeric_limits<int>::max() + QIODevice::bytesAvailable();
    }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 frame = Format().bytesPerFrame();
        // At least a frame: Qt's output stops asking once it is given nothing.
        if (!SamplesWaiting())
            maxSize = std::clamp(
                std::max(Bytes(HeardUs() + SilenceAheadUs), Bytes(OpeningSilenceUs)) - streamed_,
                frame, maxSize);
        maxSize -= maxSize % frame;  // whole frames: the channels stay apart
        std::memset(data, 0, size_t(maxSize));
        auto* mixed = reinterpret_cast<qint16*>(data);
        for (Playing& playing : playing_) {
            if (playing.end >= 0 || !Started(playing))
                continue;
            const QByteArray& samples = playing.sound->samples;
            const qint64 count = std::min<qint64>(maxSize, samples.size() - playing.position);
            const auto* source =
                reinterpret_cast<const qint16*>(samples.constData() + playing.position);
            for (qint64 i = 0; i < count / qint64(sizeof(qint16)); ++i)
                mixed[i] = qint16(std::clamp(mixed[i] + source[i], -32768, 32767));
            playing.position += count;
            if (playing.sound->complete && playing.position == samples.size())
                playing.end = streamed_ + count;
        }
        streamed_ += maxSize;
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    bool SamplesWaiting() const {
        return std::any_of(playing_.begin(), playing_.end(), [this](const Playing& p) {
            return p.end < 0 && Started(p) && p.position < p.sound->samples.size();
        });
    }
    // What has been heard, as the server says, and running on with the clock while the
    // server's figure stands still: it does while the server waits for data, and silence
    // held back for that figure would never be asked for.
    qint64 HeardUs() {
        const qint64 played = played_();
        if (played != lastPlayed_) {
            lastPlayed_ = played;
            playedStill_.restart();
        }
        return played + playedStill_.elapsed() * 1000;
    }

    struct Playing {
        std::shared_ptr<const DecodedSound> sound;
        qint64 position = 0;
        qint64 end = -1;
    };
    bool Started(const Playing& playing) const {
        return playing.position > 0 || (streamed_ >= Bytes(OpeningSilenceUs) &&
                                        (playing.sound->complete ||
                                         playing.sound->samples.size() >= Bytes(DecodedAheadUs)));
    }
    const Playing* Find(const DecodedSound* sound) const {
        for (const Playing& playing : playing_)
            if (playing.sound.get() == sound)
                return &playing;
        return nullptr;
    }

    std::function<qint64()> played_;
    qint64 lastPlayed_ = 0;
    QElapsedTimer playedStill_;
    std::vector<Playing> playing_;
    qint64 streamed_ = 0;
};

SoundOutput::SoundOutput() {
    idleClose_.setSingleShot(true);
    idleClose_.setInterval(IdleCloseMs);
    connect(&idleClose_, &QTimer::timeout, this, [this] {
        if (Sounding())
            idleClose_.start();
        else
            Close();
    });
}

bool SoundOutput::Sounding() const {
    return !Lost() && (!stream_->AllHandedOver() ||
                       sink_->processedUSecs() < Microseconds(stream_->LastEnd()));
}

SoundOutput::~SoundOutput() {
    Close();
}

QAudioFormat SoundOutput::Format() {
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void SoundOutput::Open() {
    Close();
    sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), Format());
    stream_ = std::make_unique<Stream>([sink = sink_.get()] { return sink->processedUSecs(); });
    sink_->setBufferSize(Format().bytesForDuration(BufferUs));
    sink_->start(stream_.get());
}

void SoundOutput::Close() {
    if (sink_)
        sink_->stop();
    sink_.reset();
    stream_.reset();
}

bool SoundOutput::Lost() const {
    if (!sink_)
        return true;
    const QAudio::Error error = sink_->error();
    return sink_->state() == QAudio::StoppedState || error == QAudio::OpenError ||
           error == QAudio::IOError || error == QAudio::FatalError;
}

void SoundOutput::CloseWhenIdle() {
    idleClose_.start();
}

void SoundOutput::Play(std::shared_ptr<const DecodedSound> sound) {
    if (Lost())
        Open();
    stream_->Play(std::move(sound));
    CloseWhenIdle();
}

void SoundOutput::Stop(const DecodedSound* sound) {
    const bool cutShort = ProgressOf(sound) == Progress::Playing;
    if (stream_)
        stream_->Stop(sound);
    // What the server holds of a sound cut short would go on for a moment: closing the
    // stream silences it at once, when no other sound is heard. A sound heard to its end
    // leaves the stream open for the next.
    if (cutShort && !Sounding())
        Close();
    else
        CloseWhenIdle();
}

qint64 SoundOutput::HandedOver(const DecodedSound* sound) const {
    return stream_ ? stream_->PositionOf(sound) : -1;
}

SoundOutput::Progress SoundOutput::ProgressOf(const DecodedSound* sound) const {
    if (!stream_ || !stream_->Plays(sound))
        return Progress::HeardToEnd;
    if (Lost())
        return Progress::Failed;
    const qint64 end = stream_->EndOf(sound);
    return end >= 0 && sink_->processedUSecs() >= Microseconds(end) ? Progress::HeardToEnd
                                                                    : Progress::Playing;
}

}  // namespace platform
