#pragma once

namespace platform {

// The screen the main window shows on.
class Display {
public:
    virtual ~Display() = default;
    // Bits per pixel.
    virtual int ColourDepth() = 0;
    // Logical dots per inch of the font resolution (96 normal, 120 large fonts); 0 or less
    // when it cannot be read.
    virtual int LogicalDpi() = 0;
};

}  // namespace platform
