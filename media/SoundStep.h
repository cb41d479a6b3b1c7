#pragma once

#include <QString>

#include "media/MarkerPlace.h"
#include "sequence/PrayerState.h"

namespace platform {
class MessageBoxes;
class SoundDevices;
}  // namespace platform
class PictureBox;
class QTimer;

// A sound step plays the step's ".wav" file and, for the bead and station codes, first
// moves the marker onto the next bead or station.
class SoundStep {
  public:
    // What the sound step reads and writes of the prayer's state.
    struct State {
        const QString& filesPath;  // the data folder with its trailing separator
        const Selection& selection;
        const MarkerTables& tables;
        MarkerCounters& counters;
        PrayerFlags& flags;  // Resuming: the marker stays where it is, once
        quint32& soundDevice;
    };
    struct Controls {
        PictureBox* imgRos;     // the beads or stations, told the marker's place
        PictureBox* imgBrillo;  // the marker
        QTimer* Timer1;         // started with the sound
    };
    struct Services {
        platform::SoundDevices& sound;
        platform::MessageBoxes& messages;
    };

    SoundStep(const State& state, const Controls& controls, const Services& services);

    // Starts the sound and returns at once with Timer1 enabled. A failure (the file does
    // not open, a counter overflow, a bead or station past the end of its table) is
    // reported; then no sound plays and the timer stays as it was.
    void PlaySoundStep(const StepCode& code);
    // Shows the failure message, for a sound that stopped before its end.
    void ReportFailure();

    static const QString FailureMessage;

  private:
    enum class Marker { None, Moved, Hidden, Failed };
    Marker MoveMarkerFor(const StepCode& code);
    template <size_t Rows>
    bool MoveMarker(MarkerPlace place, const std::array<MarkerPos, Rows>& positions,
                    qint16& counter, int topOffset, int leftOffset);

    State state_;
    Controls controls_;
    Services services_;
};
