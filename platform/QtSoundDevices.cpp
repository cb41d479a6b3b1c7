#include "platform/QtSoundDevices.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {

namespace {

// A waveform-audio file starts with "RIFF", its length, and "WAVE".
bool IsRiffWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

}  // namespace

struct QtSoundDevices::Device {
    QAudioOutput output;
    QMediaPlayer player;
};

QtSoundDevices::QtSoundDevices() = default;
QtSoundDevices::~QtSoundDevices() = default;

quint32 QtSoundDevices::Open(const QString& path) {
    if (!IsRiffWave(path)) return NoDevice;
    // Ids run on and wrap, skipping 0 and any id still open.
    while (nextId_ == NoDevice || devices_.count(nextId_) != 0) ++nextId_;
    const quint32 id = nextId_++;
    auto device = std::make_unique<Device>();
    device->player.setAudioOutput(&device->output);
    device->player.setSource(QUrl::fromLocalFile(path));
    devices_.emplace(id, std::move(device));
    return id;
}

bool QtSoundDevices::Play(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end()) return false;
    found->second->player.setPosition(0);
    found->second->player.play();
    return true;
}

quint32 QtSoundDevices::Mode(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end()) return 0;
    return found->second->player.playbackState() == QMediaPlayer::PlayingState ? ModePlaying
                                                                               : ModeStopped;
}

bool QtSoundDevices::Stop(quint32 id) {
    const auto found = devices_.find(id);
    if (found == devices_.end()) return false;
    found->second->player.stop();
    return true;
}

bool QtSoundDevices::Close(quint32 id) { return devices_.erase(id) == 1; }

int QtSoundDevices::OutputCount() { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

}  // namespace platform
