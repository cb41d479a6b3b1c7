#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// RIFF WAVE files of 16-bit mono sound: plain PCM, or MPEG Layer-3 frames (format tag
// 0x0055) encoded by the lame command and wrapped with the Layer-3 format fields and a
// "fact" chunk, as the Windows audio codecs read them. Used by the content generator and by
// the tests' sound fixtures.
namespace RiffWave {

constexpr quint16 FormatPcm = 0x0001;
constexpr quint16 FormatMpegLayer3 = 0x0055;

// A PCM file of the samples (16-bit signed little-endian, mono).
QByteArray PcmFile(const QByteArray& samples, int sampleRate);

// How the data chunk of an MPEG Layer-3 file ends when lame's frames are of odd length.
enum class OddData {
    PadByte,   // RIFF's pad byte after the chunk, as the format has it
    ZeroByte,  // a zero byte after the last frame, inside the chunk: no pad byte follows,
               // which GStreamer's WAVE reader needs to play the file at all
};

// The samples as MPEG-2 Layer III at a constant bit rate inside a RIFF WAVE file; the
// sample rate must be one of MPEG-2's (16000, 22050 or 24000). The data chunk holds
// lame's frames. None, with the reason in error, when lame is missing, fails or writes no
// MPEG frames.
std::optional<QByteArray> Mp3File(const QByteArray& samples, int sampleRate, int bitRate,
                                  QString* error, OddData oddData = OddData::PadByte);

// What a file's "fmt ", "fact" and "data" chunks say.
struct Info {
    quint16 formatTag = 0;
    int channels = 0;
    int sampleRate = 0;
    quint32 bytesPerSecond = 0;
    quint16 bitsPerSample = 0;
    qint64 dataBytes = 0;
    qint64 factSamples = -1;  // -1 without a "fact" chunk
    // The length in seconds: from the sample count when the file has one, else from the
    // data at the average rate.
    double Seconds() const;
};

// None when the bytes are not a RIFF WAVE file with a format and a data chunk.
std::optional<Info> Inspect(const QByteArray& file);

}  // namespace RiffWave
