#pragma once

#include <QString>

namespace platform {
class Pictures;
class ScreenSaver;
}  // namespace platform
class PictureBox;

// The five picture buttons: their pictures are files "99" + button digit + state digit +
// ".i" (state 0 normal, 1 pressed, 2 disabled), loaded afresh on every change. Which of
// them may be pressed, and which picture each shows, follows from where the prayer stands
// (one table, ButtonSet); so does holding off the screen saver, which stays off only while
// the prayer plays, as a media player holds it off only while it plays.
class ControlButtons {
  public:
    struct Buttons {
        PictureBox* cmdComenzar;  // Start
        PictureBox* cmdPausa;     // Pause, and Continue while paused
        PictureBox* cmdFin;       // Finish
        PictureBox* cmdInfo;      // Help
        PictureBox* cmdSalir;     // Exit, never disabled
    };

    // filesPath: the data folder with its trailing separator, read at every change.
    ControlButtons(const QString& filesPath, const Buttons& buttons, platform::Pictures& pictures,
                   platform::ScreenSaver& screenSaver);

    enum class ButtonSet {
        Idle,     // after the load and Finish: Start and Help
        Running,  // from Start and Continue: Pause and Finish; the screen saver held off
        Paused,   // Continue (the Continue picture) and Help
    };
    // Enables or disables Start, Pause, Finish and Help in that order, each with the
    // picture of its row, and holds off or releases the screen saver when that changes.
    void SetButtons(ButtonSet set);

    // The program ends: the screen saver is released; the buttons go with the window.
    void ReleaseForExit();

    // The pressed look: a left press shows the pressed picture, a left release the
    // normal one; other buttons change nothing.
    void MouseDown(PictureBox* button, int mouseButton);
    void MouseUp(PictureBox* button, int mouseButton);

    static QString PictureName(int buttonDigit, int stateDigit);

  private:
    void ShowPicture(PictureBox* box, const QString& fileName);
    int ButtonDigit(const PictureBox* button) const;
    void HoldScreenSaver(bool hold);

    const QString& filesPath_;
    Buttons buttons_;
    platform::Pictures& pictures_;
    platform::ScreenSaver& screenSaver_;
    bool screenSaverHeld_ = false;
};
