#include "platform/QtSoundDevices.h"

#include "platform/PacedDecoder.h"
#include "platform/SoundOutput.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>

namespace platform {

namespace {

constexpr qint64 RiffHeaderSize = 12;  // "RIFF", the length, "WAVE"
constexpr qint64 ChunkHeaderSize = 8;  // the id and the length of the body
constexpr quint16 FormatMpegLayer3 = 0x0055;
// How far past what the output has taken a new pace sets in: the samples decoded at the old
// pace play on while the decoder starts again at the new one.
constexpr qint64 PaceChangeAheadUs = 250000;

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
    QString source;  // what is decoded: the file, or its copy
    std::shared_ptr<DecodedSound> sound = std::make_shared<DecodedSound>();
    std::unique_ptr<PacedDecoder> decoder;
    // Where the decoder's samples begin: this byte of the sound holds this moment of the
    // file, and the samples from there on are decoded at this pace.
    qint64 paceFromByte = 0;
    qint64 paceFromUs = 0;
    double pace = 1.0;
    bool played = false;  // from Play to Stop

    void Decode(qint64 fromByte, qint64 fromUs, double newPace) {
        decoder.reset();  // no sample of the old pace arrives after this
        sound->samples.truncate(fromByte);
        sound->complete = false;
        paceFromByte = fromByte;
        paceFromUs = fromUs;
        pace = newPace;
        decoder = std::make_unique<PacedDecoder>(source, sound, pace, paceFromUs);
    }
};

QtSoundDevices::QtSoundDevices() : output_(std::make_unique<SoundOutput>()) {}
QtSoundDevices::~QtSoundDevices() = default;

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
        device->source =
            QFileInfo(device->copy ? device->copy->fileName() : path).absoluteFilePath();
        device->Decode(0, 0, pace_);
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
    if (pace == pace_)
        return;
    pace_ = pace;
    for (auto& [id, device] : devices_) {
        if (!device->decoder)
            continue;  // no sound data
        if (!device->played) {
            device->Decode(0, 0, pace);  // its next Play starts from the beginning
            continue;
        }
        DecodedSound& sound = *device->sound;
        // What the output has taken stays as it is; a moment after it, long enough for the
        // new pace's first samples to come in, the sound goes on at the new pace.
        const qint64 handed = output_->HandedOver(&sound);
        if (handed < 0)
            continue;  // heard to its end
        const QAudioFormat format = SoundOutput::Format();
        qint64 cut = std::min<qint64>(sound.samples.size(),
                                      handed + format.bytesForDuration(PaceChangeAheadUs));
        cut -= cut % format.bytesPerFrame();
        if (sound.complete && cut == sound.samples.size())
            continue;  // every sample is in and taken, or about to be
        const qint64 decodedUs = format.durationForBytes(qint32(cut - device->paceFromByte));
        device->Decode(cut, device->paceFromUs + qint64(double(decodedUs) * device->pace), pace);
    }
}

int QtSoundDevices::OutputCount() {
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

}  // namespace platform
