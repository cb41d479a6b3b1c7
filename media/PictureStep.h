#pragma once

#include <QString>

#include "sequence/PrayerState.h"

namespace platform {
class Events;
class MessageBoxes;
class Pictures;
}  // namespace platform
class PictureBox;
class QGroupBox;
class QLabel;

// A picture step shows the step's ".i" picture centred in the picture frame, with its
// caption from "TexImage.dat" below it.
class PictureStep {
  public:
    struct Controls {
        PictureBox* imgImagen;  // the picture, centred in its frame
        QGroupBox* fraImagen;
        QLabel* lblImagen;  // the caption
    };
    struct Services {
        platform::Pictures& pictures;
        platform::MessageBoxes& messages;
        platform::Events& events;
    };

    // filesPath: the data folder with its trailing separator. selection: the prayer and day
    // whose opening picture is shown.
    PictureStep(const QString& filesPath, const Selection& selection, const Controls& controls,
                const Services& services);

    // A picture that does not load is reported; the previous picture and caption stay and
    // no caption is read.
    void ShowPictureStep(const StepCode& code);
    // The caption of record N for the code; a caption that cannot be read is reported and
    // the old caption stays.
    void ShowPictureCaption(const StepCode& code);
    // The opening picture of the selected prayer and day, then the window's pending events.
    void ShowOpeningPicture();
    // As ShowPictureStep, telling nothing: false when the picture does not load. A caption
    // that cannot be read leaves the old one.
    bool RecallPictureStep(const StepCode& code);
    // As ShowOpeningPicture, telling nothing and letting no events run.
    void RecallOpeningPicture();

    static StepCode OpeningPictureCode(qint16 mode, qint16 dayIndex);

    // The message for a picture file (e.g. "0059.i") that does not load.
    static QString PictureMessage(const QString& fileName);
    static const QString CaptionMessage;

  private:
    bool Show(const StepCode& code, bool tell);
    void ShowCaption(const StepCode& code, bool tell);

    const QString& filesPath_;
    const Selection& selection_;
    Controls controls_;
    Services services_;
};
