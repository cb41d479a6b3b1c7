#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/SoundOutput.h"

typedef struct _GstElement GstElement;

namespace platform {

// Decodes a sound file into a DecodedSound, in SoundOutput's format, at a pace, through a
// GStreamer pipeline of our own:
//   filesrc ! decodebin ! audioconvert ! audioresample ! scaletempo ! audioconvert
//           ! audioresample ! appsink
// The pace is the rate of a seek; GStreamer's tempo element (scaletempo) applies it by
// cutting or repeating short stretches of the sound where they match, so the speech is
// slower or faster at its own pitch. At pace 1 it passes the samples through untouched.
// The pipeline runs as fast as it decodes (the sink does not wait for a clock) on
// GStreamer's threads; the samples are handed to the sound on this object's thread.
class PacedDecoder : public QObject {
  public:
    // Starts decoding at once, from the given moment of the file (microseconds); appends to
    // whatever the sound already holds.
    PacedDecoder(const QString& path, std::shared_ptr<DecodedSound> sound, double pace,
                 qint64 fromUs);
    // Stops the pipeline: no sample arrives afterwards.
    ~PacedDecoder() override;

    // Sets up GStreamer once in the process; false when its tempo element is missing.
    static bool Available();

  private:
    // What GStreamer's threads call; each hands what it brings to this object's thread.
    struct Callbacks;
    void Prerolled();
    void Append(QByteArray samples);
    void End(bool failed);

    std::shared_ptr<DecodedSound> sound_;
    double pace_;
    qint64 fromUs_;
    bool seeked_ = false;
    GstElement* pipeline_ = nullptr;
};

}  // namespace platform
