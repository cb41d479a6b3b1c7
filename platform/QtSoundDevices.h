#pragma once

#include <QObject>
#include <map>
#include <memory>

#include "platform/SoundDevices.h"

class QMediaPlayer;
class QAudioOutput;

namespace platform {

// SoundDevices over Qt Multimedia: one QMediaPlayer with its QAudioOutput per open device.
class QtSoundDevices : public SoundDevices {
public:
    QtSoundDevices();
    ~QtSoundDevices() override;

    quint32 Open(const QString& path) override;
    bool Play(quint32 device) override;
    quint32 Mode(quint32 device) override;
    bool Stop(quint32 device) override;
    bool Close(quint32 device) override;
    int OutputCount() override;

private:
    struct Device;
    std::map<quint32, std::unique_ptr<Device>> devices_;
    quint32 nextId_ = 1;
};

}  // namespace platform
