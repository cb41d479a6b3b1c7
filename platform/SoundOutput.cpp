#include "platform/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {

namespace {
// Long enough to bridge the steps between two sounds of a prayer, and a pause of a few
// seconds; short enough that the program does not hold the sound device while idle.
constexpr int IdleCloseMs = 5000;
// How far the stream runs ahead of what is heard: a new sound is heard this much after it
// is played, on top of the poll that noticed the end of the one before. Qt's PulseAudio
// output stalls with much smaller buffers.
constexpr qint64 BufferUs = 75000;

// The time the stream takes to play so many bytes; 64 bits, as a stream may run for hours.
qint64 Microseconds(qint64 bytes) {
    const QAudioFormat format = SoundOutput::Format();
    return bytes / format.bytesPerFrame() * 1000000 / format.sampleRate();
}
}  // namespace

// What the sound server reads: the samples of the sounds playing, mixed, as far as they
// are decoded, and silence before, between and after sounds, so that the stream never
// runs dry.
class SoundOutput::Stream : public QIODevice {
  public:
    Stream() { open(QIODevice::ReadOnly); }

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
        maxSize -= maxSize % Format().bytesPerFrame();  // whole frames: the channels stay apart
        std::memset(data, 0, size_t(maxSize));
        auto* mixed = reinterpret_cast<qint16*>(data);
        for (Playing& playing : playing_) {
            if (playing.end >= 0)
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
    struct Playing {
        std::shared_ptr<const DecodedSound> sound;
        qint64 position = 0;
        qint64 end = -1;
    };
    const Playing* Find(const DecodedSound* sound) const {
        for (const Playing& playing : playing_)
            if (playing.sound.get() == sound)
                return &playing;
        return nullptr;
    }

    std::vector<Playing> playing_;
    qint64 streamed_ = 0;
};

SoundOutput::SoundOutput() {
    idleClose_.setSingleShot(true);
    idleClose_.setInterval(IdleCloseMs);
    connect(&idleClose_, &QTimer::timeout, this, [this] {
        if (!Lost() && (!stream_->AllHandedOver() ||
                        sink_->processedUSecs() < Microseconds(stream_->LastEnd())))
            idleClose_.start();
        else
            Close();
    });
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
    stream_ = std::make_unique<Stream>();
    sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), Format());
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
    if (stream_)
        stream_->Stop(sound);
    CloseWhenIdle();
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
