#pragma once

#include <QString>

namespace platform {

// The desktop's screen saver and screen blanking, held off while a prayer plays so that
// the screen stays on while nobody touches the mouse. Neither call waits for the desktop
// or fails: where the desktop offers no way to hold it off, the screen saver runs as usual.
class ScreenSaver {
  public:
    virtual ~ScreenSaver() = default;
    // Holds the screen saver off; the desktop may show reason to the person. A hold while
    // held does nothing.
    virtual void HoldOff(const QString& reason) = 0;
    // Lets the screen saver run again; nothing when it is not held.
    virtual void Release() = 0;
};

}  // namespace platform
