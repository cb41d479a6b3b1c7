#pragma once

#include <QString>

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
class Pictures;
}
class PictureBox;

// The five picture buttons: their pictures are files "99" + button digit + state digit +
// ".i" (state 0 normal, 1 pressed, 2 disabled), loaded afresh on every change.
class ControlButtons {
  public:
    ControlButtons(const PrayerState& state, MainControls& controls, platform::Pictures& pictures);

    // Enables or disables Start, Pause, Finish and Help, each with its normal or disabled
    // picture.
    void SetButtons(bool start, bool pause, bool finish, bool help);

    // The pressed look: a left press shows the pressed picture, a left release the
    // normal one; other buttons change nothing.
    void MouseDown(PictureBox* button, int mouseButton);
    void MouseUp(PictureBox* button, int mouseButton);

    // Loads the picture file name (e.g. "9921.i") of the data folder into a control.
    void ShowPicture(PictureBox* box, const QString& fileName);

    static QString PictureName(int buttonDigit, int stateDigit);

  private:
    int ButtonDigit(const PictureBox* button) const;

    const PrayerState& state_;
    MainControls& controls_;
    platform::Pictures& pictures_;
};
