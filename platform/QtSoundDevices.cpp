#include "platform/QtSoundDevices.h"

#include "platform/SoundOutput.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>
#include <algorithm>

namespace platform {

namespace {

constexpr qint64 RiffHeaderSize = 12;  // "RIFF", the length, "WAVE"
constexpr qint64 ChunkHeaderSize = 8;  // the id and the length of the body
constexpr quint16 FormatMpegLayer3 = 0x0055;

// A waveform-audio file starts with "RIFF", its length, and "WAVE".
bool IsRiffWave(QFile& file) {
    const QByteArray head = file.read(RiffHeaderSize);
    return head.size() == RiffHeaderSize && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

// The format tag and where the sound data lie. Every chunk starts on an even offset: a
// body of odd length is followed by a pad byte.
struct WaveLayout {
    bool format = false;  // a "fmt " chunk with its format tag
    quint16 formatTag = 0;
    qint64 dataOffset = -1;  // -1: no "data" chunk
    qint64 dataEnd = -1;     // within the file
};

WaveLayout ReadLayout(QFile& file) {
    WaveLayout layout;
    qint64 offset = RiffHeaderSize;
    while (file.seek(offset)) {
        const QByteArray header = file.read(ChunkHeaderSize);
        if (header.size() != ChunkHeaderSize)
            break;
        const qint64 length = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            const QByteArray tag = file.read(2);
            layout.format = tag.size() == 2;
            if (layout.format)
                layout.formatTag = qFromLittleEndian<quint16>(tag.constData());
        } else if (header.startsWith("data")) {
            layout.dataOffset = offset + ChunkHeaderSize;
            layout.dataEnd = std::min(layout.dataOffset + length, file.size());
            break;
        }
        offset += ChunkHeaderSize + length + (length & 1);
    }
    return layout;
}

std::unique_ptr<QTemporaryFile> WriteTemporary(const QByteArray& bytes, const QString& suffix) {
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                 QStringLiteral("/orvalen-XXXXXX") + suffix);
    if (!copy->open() || copy->write(bytes) != bytes.size() || !copy->flush())
        return nullptr;
    copy->close();
    return copy;
}

// What GStreamer decodes in place of the file, when the file itself does not decode
// right; null to decode the file. GStreamer's WAVE reader cannot seek in MPEG Layer-3
// data, and loses part of the sound when asked to, so the bare MPEG frames are decoded.
// And it reads nothing at all when the data chunk is followed by fewer bytes than a chunk
// header, as the pad byte after data of odd length at the end of the file: such a file is
// decoded from a copy that ends with the data.
std::unique_ptr<QTemporaryFile> PlayableCopy(QFile& file, const WaveLayout& layout) {
    if (!file.seek(0))
        return nullptr;
    if (layout.formatTag == FormatMpegLayer3) {
        if (!file.seek(layout.dataOffset))
            return nullptr;
        return WriteTemporary(file.read(layout.dataEnd - layout.dataOffset),
                              QStringLiteral(".mp3"));
    }
    const qint64 trailing = file.size() - layout.dataEnd;
    if (trailing <= 0 || trailing >= ChunkHeaderSize)
        return nullptr;
    QByteArray bytes = file.read(layout.dataEnd);
    if (bytes.size() != layout.dataEnd)
        return nullptr;
    qToLittleEndian<quint32>(quint32(layout.dataEnd - 8), bytes.data() + 4);
    return WriteTemporary(bytes, QStringLiteral(".wav"));
}

}  // namespace

struct QtSoundDevices::Device {
    // Declared first so that it outlives the decoder reading it. Removed with the device;
    // a process that ends at once (Exit) leaves it to the system's cleaning of its
    // temporary folder.
    std::unique_ptr<QTemporaryFile> copy;
    std::shared_ptr<DecodedSound> sound = std::make_shared<DecodedSound>();
    std::unique_ptr<QAudioDecoder> decoder;
    bool played = false;  // from Play to Stop
};

QtSoundDevices::QtSoundDevices() : output_(std::make_unique<SoundOutput>()) {}
QtSoundDevices::~QtSoundDevices() = default;

namespace {
// Decodes the file into the sound as the decoder's buffers come in.
std::unique_ptr<QAudioDecoder> StartDecoding(const QString& path,
                                             const std::shared_ptr<DecodedSound>& sound) {
    auto decoder = std::make_unique<QAudioDecoder>();
    decoder->setAudioFormat(SoundOutput::Format());
    QAudioDecoder* raw = decoder.get();
    QObject::connect(raw, &QAudioDecoder::bufferReady, raw, [raw, sound] {
        const QAudioBuffer buffer = raw->read();
        sound->samples.append(buffer.constData<char>(), buffer.byteCount());
    });
    QObject::connect(raw, &QAudioDecoder::finished, raw, [sound] { sound->complete = true; });
    QObject::connect(raw, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), raw,
                     [sound] { sound->failed = true; });
    decoder->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    decoder->start();
    return decoder;
}
}  // namespace

quint32 QtSoundDevices::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !IsRiffWave(file))
        return NoDevice;
    // Like the waveform-audio device, which reads the format and finds the sound data when
    // it opens a file, a file without either is refused at once.
    const WaveLayout layout = ReadLayout(file);
    if (!layout.format || layout.dataOffset < 0)
        return NoDevice;
    auto device = std::make_unique<Device>();
    if (layout.dataEnd == layout.dataOffset) {
        device->sound->complete = true;  // no sound data: it ends as it starts
    } else {
        device->copy = PlayableCopy(file, layout);
        device->decoder =
            StartDecoding(device->copy ? device->copy->fileName() : path, device->sound);
    }
    file.close();
    // Ids run on and wrap, skipping 0 and any id still open.
    while (nextId_ == NoDevice || devices_.count(nextId_) != 0)
        ++nextId_;
    const quint32 id = nextId_++;
    devices_.emplace(id, std::move(device));
    return id;
}

bool QtSoundDevices::Play(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end())
        return false;
    found->second->played = true;
    output_->Play(found->second->sound);
    return true;
}

quint32 QtSoundDevices::Mode(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end())
        return 0;
    const Device& device = *found->second;
    if (!device.played)
        return ModeStopped;
    // Data that does not decode fails even where the decoder gave some samples first: the
    // rest of the sound cannot be heard.
    if (device.sound->failed)
        return ModeFailed;
    switch (output_->ProgressOf(device.sound.get())) {
        case SoundOutput::Progress::Playing:
            return ModePlaying;
        case SoundOutput::Progress::Failed:
            return ModeFailed;
        case SoundOutput::Progress::HeardToEnd:
            break;
    }
    return ModeStopped;
}

bool QtSoundDevices::Stop(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end())
        return false;
    found->second->played = false;
    output_->Stop(found->second->sound.get());
    return true;
}

bool QtSoundDevices::Close(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end())
        return false;
    output_->Stop(found->second->sound.get());
    devices_.erase(found);
    return true;
}

void QtSoundDevices::SetPace(double pace) {
    pace_ = pace;
}

int QtSoundDevices::OutputCount() {
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

}  // namespace platform
