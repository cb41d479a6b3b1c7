#pragma once

#include <QString>

#include "media/MarkerPlace.h"
#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
struct Services;
}

// A sound step plays the step's ".wav" file and, for the bead and station codes, first
// moves the marker onto the next bead or station.
class SoundStep {
  public:
    SoundStep(PrayerState& state, MainControls& controls, platform::Services& services);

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

    PrayerState& state_;
    MainControls& controls_;
    platform::Services& services_;
};
