/*
 * Drives the marker and the sound of one sound step. PlaySoundStep turns the code into an effect,
 * adds one to the matching counter in the shared MarkerCounters, puts imgBrillo on that counter's
 * row and announces the place, then plays the step's .wav and starts Timer1. RecallMarker rebuilds
 * the same counters and marker from the script's earlier steps without sound, so both paths share
 * EffectOf, CounterOf and ShowMarkerAt.
 */
#include "media/SoundStep.h"

#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>

#include "controls/MarkerAnnouncer.h"
#include "controls/PictureBox.h"
#include "controls/Twips.h"
#include "platform/MessageBoxes.h"
#include "platform/SoundDevices.h"

const QString SoundStep::FailureMessage = QStringLiteral(
    "Se ha producido un error al leer un archivo de sonido para el seguimiento del Santo "
    "Dorozav. Este error no impedirá que el programa siga funcionando, pero un archivo de "
    "sonido falta o está corrupto.");

namespace {
// The marker's origin over the bead picture and over the stations picture, in twips.
constexpr int BeadTop = 6660;
constexpr int BeadLeft = 6450;
// The stations picture has its own origin, which ShowMarkerAt uses only for Station effects.
constexpr int StationTop = 6600;
constexpr int StationLeft = 6675;

// Rows are counted from 1: with Rows 10, count 10 gives positions[9], while count 0 or 11 gives
// none, and callers treat that as a failed move.
template <size_t Rows>
std::optional<MarkerPos> Row(const std::array<MarkerPos, Rows>& positions, qint16 count) {
    if (count < 1 || static_cast<size_t>(count) > Rows)
        return std::nullopt;
    return positions[static_cast<size_t>(count) - 1];
}

}  // namespace

SoundStep::SoundStep(const State& state, const Controls& controls, const Services& services)
    : state_(state), controls_(controls), services_(services) {}

// Codes act only in the Rosary and Way of the Cross modes; any other mode, or any code not listed,
// leaves the marker alone.
SoundStep::Effect SoundStep::EffectOf(const StepCode& code) const {
    if (state_.selection.Mode == Modes::Rosary) {
        if (code == "2021" || code == "2022")
            return Effect::LargeBead;
        if (code == "2023" || code == "2024")
            return Effect::SmallBead;
        if (code == "2026")
            return Effect::Hide;
    } else if (state_.selection.Mode == Modes::WayOfTheCross) {
        if (code == "2101")
            return Effect::Station;
        if (code == "2109")
            return Effect::Hide;
    }
    return Effect::None;
}

// Returns a reference so the caller can increment the counter in place; every effect other than
// the two bead kinds maps to StationCount.
qint16& SoundStep::CounterOf(MarkerCounters& counters, Effect effect) {
    switch (effect) {
        case Effect::LargeBead:
            return counters.LargeBeadCount;
        case Effect::SmallBead:
            return counters.SmallBeadCount;
        default:
            return counters.StationCount;
    }
}

// Bead effects keep the bead origin; Station swaps in the stations origin. None and Hide find no
// row and return false without showing anything.
bool SoundStep::ShowMarkerAt(Effect effect, qint16 count) {
    std::optional<MarkerPos> pos;
    MarkerPlace place = MarkerPlace::Station;
    int top = BeadTop;
    int left = BeadLeft;
    switch (effect) {
        case Effect::LargeBead:
            pos = Row(state_.tables.LargeBeadPos, count);
            place = MarkerPlace::LargeBead;
            break;
        case Effect::SmallBead:
            pos = Row(state_.tables.SmallBeadPos, count);
            place = MarkerPlace::SmallBead;
            break;
        case Effect::Station:
            pos = Row(state_.tables.StationPos, count);
            top = StationTop;
            left = StationLeft;
            break;
        default:
            break;
    }
    if (!pos)
        return false;
    Twips::Move(controls_.imgBrillo, pos->left + left, pos->top + top);
    controls_.imgBrillo->show();
    AnnounceMarkerPlace(controls_.imgRos, MarkerPlaceText(place, count));
    return true;
}

// A counter at the qint16 maximum fails before anything changes, so it never wraps and the marker
// stays where it is; otherwise the marker is hidden first and stays hidden when the new count has
// no row.
bool SoundStep::MoveMarker(Effect effect, qint16& counter) {
    if (counter == std::numeric_limits<qint16>::max())
        return false;
    ++counter;
    controls_.imgBrillo->hide();
    return ShowMarkerAt(effect, counter);
}

SoundStep::Marker SoundStep::MoveMarkerFor(const StepCode& code) {
    const Effect effect = EffectOf(code);
    if (effect == Effect::None)
        return Marker::None;
    if (effect == Effect::Hide)
        return Marker::Hidden;
    return MoveMarker(effect, CounterOf(state_.counters, effect)) ? Marker::Moved : Marker::Failed;
}

void SoundStep::RecallMarker(const ScriptWalk& walk, qint16 last) {
    // The counters are counted afresh from the start of the prayer, and only the last
    // code that moved or hid the marker decides where it stands.
    MarkerCounters counters;
    Effect decisive = Effect::None;
    // Steps are counted from 1, and the range is clipped to the script's end.
    for (int k = std::max<int>(walk.FirstStep, 1); k <= last && k <= walk.StepCount; ++k) {
        const StepCode& code = walk.Step(k);
        if (!code.startsWith(StepKinds::Sound))
            continue;
        const Effect effect = EffectOf(code);
        if (effect == Effect::None)
            continue;
        if (effect != Effect::Hide) {
            qint16& counter = CounterOf(counters, effect);
            if (counter == std::numeric_limits<qint16>::max())
                continue;  // a move that fails before it hides the marker
            ++counter;
        }
        // Example: a large bead, a small bead, then another small bead leave the counts at 1 and 2
        // and the marker on row 2 of SmallBeadPos; a later hide code keeps those counts but hides
        // the marker.
        decisive = effect;
    }
    // The counters are replaced even when the marker cannot be shown, as a live move counts before
    // it fails.
    state_.counters = counters;
    const bool shown = decisive != Effect::None && decisive != Effect::Hide &&
                       ShowMarkerAt(decisive, CounterOf(counters, decisive));
    if (!shown)
        controls_.imgBrillo->hide();
}

void SoundStep::ReportFailure() {
    services_.messages.Show(FailureMessage);
}

void SoundStep::PlaySoundStep(const StepCode& code) {
    // Resuming skips the marker move for exactly one step; clearing it here lets the next step
    // move again.
    if (state_.flags.Resuming != 0) {
        state_.flags.Resuming = 0;
    } else {
        const Marker marker = MoveMarkerFor(code);
        if (marker == Marker::Failed) {
            ReportFailure();
            return;
        }
        if (marker == Marker::Hidden)
            controls_.imgBrillo->hide();
    }
    // Example: filesPath "data/" and code 2021 give "data/2021.wav".
    const QString path = state_.filesPath + QString::fromLatin1(code) + QStringLiteral(".wav");
    // The previous device is closed before the new open, so a failed open leaves no device
    // recorded and nothing playing.
    if (state_.soundDevice != platform::SoundDevices::NoDevice) {
        services_.sound.Close(state_.soundDevice);
        state_.soundDevice = platform::SoundDevices::NoDevice;
    }
    const quint32 device = services_.sound.Open(path);
    if (device == platform::SoundDevices::NoDevice) {
        ReportFailure();
        return;
    }
    state_.soundDevice = device;
    services_.sound.Play(device);
    controls_.Timer1->start();
}
