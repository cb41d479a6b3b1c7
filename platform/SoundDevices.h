#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// The multimedia command interface as the sequencer and the sound step use it: a sound
// file is opened on a device with a 32-bit non-zero id, played without waiting, polled
// for its mode, stopped and closed. At most the caller's own bookkeeping decides how
// many devices are open; ids are never reused while a device is open.
class SoundDevices {
  public:
    static constexpr quint32 NoDevice = 0;
    static constexpr quint32 ModeStopped = 525;
    static constexpr quint32 ModePlaying = 526;
    // A mode of our own, outside the multimedia interface's values: the sound could not go
    // on (its data does not decode, the output or the sound server was lost). Unlike
    // ModeStopped it never means that the sound was heard to its end.
    static constexpr quint32 ModeFailed = 0x10000;

    virtual ~SoundDevices() = default;

    // Opens the waveform file at path. Fails at once (returns NoDevice) for a file that
    // is missing, not a RIFF WAVE file, or without its format or sound data chunk. A new
    // device is stopped until Play.
    virtual quint32 Open(const QString& path) = 0;
    // Starts playback from the beginning without waiting. Returns false for an unknown id.
    virtual bool Play(quint32 device) = 0;
    // ModePlaying from Play until the sound has been heard to its last sample, however
    // deeply the sound server buffers; ModeStopped before Play, after that end and after
    // Stop; ModeFailed once it cannot go on; 0 for an unknown id.
    virtual quint32 Mode(quint32 device) = 0;
    // Both return false for an unknown id (as for device 0), and do nothing else then.
    virtual bool Stop(quint32 device) = 0;
    virtual bool Close(quint32 device) = 0;

    // The pace of the speech, 1.0 as recorded: 0.75 takes a third longer, 1.3 less time;
    // the pitch stays as recorded. It applies at once, to a sound already playing from
    // where it is heard, and to every sound opened afterwards.
    virtual void SetPace(double pace) = 0;

    // The number of waveform-audio output devices of the machine.
    virtual int OutputCount() = 0;
};

}  // namespace platform
