#include "platform/QtSoundDevices.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>

namespace platform {

namespace {

constexpr qint64 RiffHeaderSize = 12;  // "RIFF", the length, "WAVE"
constexpr qint64 ChunkHeaderSize = 8;  // the id and the length of the body

// A waveform-audio file starts with "RIFF", its length, and "WAVE".
bool IsRiffWave(QFile& file) {
    const QByteArray head = file.read(RiffHeaderSize);
    return head.size() == RiffHeaderSize && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

// Where the sound data of a RIFF WAVE file ends, or -1 when it has no "data" chunk. Every
// chunk starts on an even offset: a body of odd length is followed by a pad byte.
qint64 FindDataEnd(QFile& file) {
    qint64 offset = RiffHeaderSize;
    while (file.seek(offset)) {
        const QByteArray header = file.read(ChunkHeaderSize);
        if (header.size() != ChunkHeaderSize)
            return -1;
        const qint64 length = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("data"))
            return offset + ChunkHeaderSize + length;
        offset += ChunkHeaderSize + length + (length & 1);
    }
    return -1;
}

// GStreamer's WAVE reader plays nothing at all when the data chunk is followed by fewer
// bytes than a chunk header, as the pad byte after a data chunk of odd length at the end
// of the file. Such a file is played from a copy that ends with the data.
std::unique_ptr<QTemporaryFile> CopyWithoutTrailingBytes(QFile& file) {
    const qint64 dataEnd = FindDataEnd(file);
    const qint64 trailing = file.size() - dataEnd;
    if (dataEnd < 0 || trailing <= 0 || trailing >= ChunkHeaderSize)
        return nullptr;
    if (!file.seek(0))
        return nullptr;
    QByteArray bytes = file.read(dataEnd);
    if (bytes.size() != dataEnd)
        return nullptr;
    qToLittleEndian<quint32>(quint32(dataEnd - 8), bytes.data() + 4);
    auto copy =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/orvalen-XXXXXX.wav"));
    if (!copy->open() || copy->write(bytes) != bytes.size() || !copy->flush())
        return nullptr;
    copy->close();
    return copy;
}

}  // namespace

struct QtSoundDevices::Device {
    // Declared first so that it outlives the player reading it.
    std::unique_ptr<QTemporaryFile> copy;
    QAudioOutput output;
    QMediaPlayer player;
};

QtSoundDevices::QtSoundDevices() = default;
QtSoundDevices::~QtSoundDevices() = default;

quint32 QtSoundDevices::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !IsRiffWave(file))
        return NoDevice;
    auto device = std::make_unique<Device>();
    device->copy = CopyWithoutTrailingBytes(file);
    file.close();
    // Ids run on and wrap, skipping 0 and any id still open.
    while (nextId_ == NoDevice || devices_.count(nextId_) != 0)
        ++nextId_;
    const quint32 id = nextId_++;
    device->player.setAudioOutput(&device->output);
    device->player.setSource(QUrl::fromLocalFile(device->copy ? device->copy->fileName() : path));
    devices_.emplace(id, std::move(device));
    return id;
}

bool QtSoundDevices::Play(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end())
        return false;
    found->second->player.setPosition(0);
    found->second->player.play();
    return true;
}

quint32 QtSoundDevices::Mode(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end())
        return 0;
    // After a decoding error the player stays in its playing state; the sound has ended
    // all the same.
    const QMediaPlayer& player = found->second->player;
    const bool playing = player.playbackState() == QMediaPlayer::PlayingState &&
                         player.error() == QMediaPlayer::NoError &&
                         player.mediaStatus() != QMediaPlayer::InvalidMedia;
    return playing ? ModePlaying : ModeStopped;
}

bool QtSoundDevices::Stop(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end())
        return false;
    found->second->player.stop();
    return true;
}

bool QtSoundDevices::Close(quint32 id) {
    return devices_.erase(id) == 1;
}

int QtSoundDevices::OutputCount() {
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

}  // namespace platform
