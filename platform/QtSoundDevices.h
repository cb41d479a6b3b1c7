#pragma once

#include <QObject>
#include <map>
#include <memory>

#include "platform/SoundDevices.h"

namespace platform {

class SoundOutput;

// SoundDevices over Qt Multimedia: each open device decodes its file (QAudioDecoder) as it
// opens, and every device plays through one SoundOutput, the stream kept open from sound
// to sound.
class QtSoundDevices : public SoundDevices {
  public:
    QtSoundDevices();
    ~QtSoundDevices() override;

    quint32 Open(const QString& path) override;
    bool Play(quint32 device) override;
    quint32 Mode(quint32 device) override;
    bool Stop(quint32 device) override;
    bool Close(quint32 device) override;
    void SetPace(double pace) override;
    int OutputCount() override;

  private:
    struct Device;
    // Declared first: the devices' sounds are compared with what it plays.
    std::unique_ptr<SoundOutput> output_;
    std::map<quint32, std::unique_ptr<Device>> devices_;
    quint32 nextId_ = 1;
    double pace_ = 1.0;
};

}  // namespace platform
