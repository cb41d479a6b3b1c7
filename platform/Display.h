#pragma once

namespace platform {

// The screen the main window shows on.
class Display {
  public:
    virtual ~Display() = default;
    // Bits per pixel.
    virtual int ColourDepth() = 0;
    // The dots per inch at which the desktop draws fonts (96 normal, 120 large fonts), its
    // scaling included; 0 or less when it cannot be read.
    virtual int LogicalDpi() = 0;
};

}  // namespace platform
