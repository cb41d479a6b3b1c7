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
    // Puts the marker, and its counters, where the sound steps from the script's first up
    // to and including `last` would have left them, and tells its place as a move does;
    // plays nothing and reports nothing. A move that would fail leaves the marker hidden.
    void RecallMarker(const ScriptWalk& walk, qint16 last);

    static const QString FailureMessage;

  private:
    // What a sound code does to the marker in the selected prayer.
    enum class Effect { None, LargeBead, SmallBead, Station, Hide };
    Effect EffectOf(const StepCode& code) const;
    static qint16& CounterOf(MarkerCounters& counters, Effect effect);

    enum class Marker { None, Moved, Hidden, Failed };
    Marker MoveMarkerFor(const StepCode& code);
    // Counts the move and puts the marker on its place; false for a move past the end of
    // its table, with the marker hidden.
    bool MoveMarker(Effect effect, qint16& counter);
    // Shows the marker on the count-th place of its kind and tells it; false for a place
    // past the end of the table.
    bool ShowMarkerAt(Effect effect, qint16 count);

    State state_;
    Controls controls_;
    Services services_;
};
