#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "controls/Twips.h"

namespace platform {
class Pictures;
}
class PictureBox;
class QLabel;
class QWidget;

// Moves the window with the pointer until the left button is released: the desktop's own
// window move, as a press on a title bar starts it. It releases the mouse from the control
// that was pressed first. Every failure is ignored (no window handle yet, a window system
// or window manager that cannot move windows for us).
void DragWindow(QWidget* window);

// The controls of a skinned window's frame, by their layout names; both windows have them.
struct FrameControls {
    QWidget* window = nullptr;
    PictureBox* imgTitulo = nullptr;   // the title strip
    QLabel* lblTitulo = nullptr;       // the title text over it
    PictureBox* imgControl = nullptr;  // the system-menu icon at its left end
    PictureBox* imgMin = nullptr;
    PictureBox* imgMax = nullptr;  // shown, never maximises: the window has a fixed size
    PictureBox* imgCerrar = nullptr;
    PictureBox* Image1 = nullptr;  // the left border
    PictureBox* Image2 = nullptr;  // the bottom border
    PictureBox* Image3 = nullptr;  // the right border
};

// Where a window's frame controls lie, in twips.
struct FrameLayout {
    Twips::Rect imgTitulo, lblTitulo, imgControl, imgMin, imgMax, imgCerrar, Image1, Image2, Image3;
};

// Makes the frame's controls of the window at their places, with the skin's pictures and
// the title text's look. The window stacks them among its other controls.
FrameControls BuildSkinnedFrame(QWidget* window, const FrameLayout& layout);

// The behaviour of the skinned frame, the same on the main window and on the help window:
// dragging the window by its title strip and title text, the pressed look of the four frame
// pictures, and minimising. The frame's events are wired here; only the close picture's
// Click differs between the windows, and each window wires it to its own close.
class SkinnedFrame : public QObject {
    Q_OBJECT
  public:
    // filesPath: the data folder with its trailing separator, read on every press, so the
    // main window can hand over its FilesPath before its load sets it.
    SkinnedFrame(const FrameControls& controls, platform::Pictures& pictures,
                 const QString& filesPath);

    // MouseMove of imgTitulo and lblTitulo: with the left button alone held the window
    // follows the pointer until the button is released, once per press; any other
    // combination of buttons does nothing.
    void imgTitulo_MouseMove(int buttons);
    void lblTitulo_MouseMove(int buttons);

    // The pressed look of imgMin, imgMax, imgCerrar and imgControl: a left press shows the
    // picture's pressed file, a left release its released file, other buttons nothing. A
    // file that does not load leaves the picture as it is.
    void MouseDown(PictureBox* picture, int mouseButton);
    void MouseUp(PictureBox* picture, int mouseButton);

    void imgMin_Click();

    // The pressed and released files of a frame picture; empty for any other control.
    QString PressedFile(const PictureBox* picture) const;
    QString ReleasedFile(const PictureBox* picture) const;

    // What a drag by the title runs; DragWindow unless replaced.
    void SetDragWindow(std::function<void(QWidget*)> drag) { dragWindow_ = std::move(drag); }

  protected:
    // lblTitulo is a plain label: its mouse moves are read here.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConnectEvents();
    void Title_MouseDown();
    void Title_MouseMove(int buttons);
    void ShowPicture(PictureBox* picture, const QString& fileName);

    FrameControls controls_;
    platform::Pictures& pictures_;
    const QString& filesPath_;
    std::function<void(QWidget*)> dragWindow_ = DragWindow;
    bool moving_ = false;  // a move has been started since the last press on the title
};
