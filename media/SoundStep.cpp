#include "media/SoundStep.h"

#include <QTimer>
#include <limits>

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
constexpr int StationTop = 6600;
constexpr int StationLeft = 6675;
}  // namespace

SoundStep::SoundStep(const State& state, const Controls& controls, const Services& services)
    : state_(state), controls_(controls), services_(services) {}

template <size_t Rows>
bool SoundStep::MoveMarker(MarkerPlace place, const std::array<MarkerPos, Rows>& positions,
                           qint16& counter, int topOffset, int leftOffset) {
    if (counter == std::numeric_limits<qint16>::max())
        return false;
    ++counter;
    controls_.imgBrillo->hide();
    if (counter < 1 || static_cast<size_t>(counter) > Rows)
        return false;
    const MarkerPos& pos = positions[static_cast<size_t>(counter) - 1];
    Twips::Move(controls_.imgBrillo, pos.left + leftOffset, pos.top + topOffset);
    controls_.imgBrillo->show();
    AnnounceMarkerPlace(controls_.imgRos, MarkerPlaceText(place, counter));
    return true;
}

SoundStep::Marker SoundStep::MoveMarkerFor(const StepCode& code) {
    auto moved = [](bool ok) { return ok ? Marker::Moved : Marker::Failed; };
    if (state_.selection.Mode == Modes::Rosary) {
        if (code == "2021" || code == "2022")
            return moved(MoveMarker(MarkerPlace::LargeBead, state_.tables.LargeBeadPos,
                                    state_.counters.LargeBeadCount, BeadTop, BeadLeft));
        if (code == "2023" || code == "2024")
            return moved(MoveMarker(MarkerPlace::SmallBead, state_.tables.SmallBeadPos,
                                    state_.counters.SmallBeadCount, BeadTop, BeadLeft));
        if (code == "2026")
            return Marker::Hidden;
    } else if (state_.selection.Mode == Modes::WayOfTheCross) {
        if (code == "2101")
            return moved(MoveMarker(MarkerPlace::Station, state_.tables.StationPos,
                                    state_.counters.StationCount, StationTop, StationLeft));
        if (code == "2109")
            return Marker::Hidden;
    }
    return Marker::None;
}

void SoundStep::ReportFailure() {
    services_.messages.Show(FailureMessage);
}

void SoundStep::PlaySoundStep(const StepCode& code) {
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
    const QString path = state_.filesPath + QString::fromLatin1(code) + QStringLiteral(".wav");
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
