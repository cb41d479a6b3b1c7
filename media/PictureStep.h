#pragma once

#include <QString>

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
struct Services;
}

// A picture step shows the step's ".i" picture centred in the picture frame, with its
// caption from "TexImage.dat" below it.
class PictureStep {
  public:
    PictureStep(PrayerState& state, MainControls& controls, platform::Services& services);

    // A picture that does not load is reported; the previous picture and caption stay and
    // no caption is read.
    void ShowPictureStep(const StepCode& code);
    // The caption of record N for the code; a caption that cannot be read is reported and
    // the old caption stays.
    void ShowPictureCaption(const StepCode& code);
    // The opening picture of the selected prayer and day, then the window's pending events.
    void ShowOpeningPicture();

    static StepCode OpeningPictureCode(qint16 mode, qint16 dayIndex);

    // The message for a picture file (e.g. "0059.i") that does not load.
    static QString PictureMessage(const QString& fileName);
    static const QString CaptionMessage;

  private:
    PrayerState& state_;
    MainControls& controls_;
    platform::Services& services_;
};
