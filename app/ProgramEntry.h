#pragma once

#include <QString>

namespace platform {
struct Services;
}

namespace modComun {

// The program's start: the first-run set-up when the data package lies in the application
// folder, then the main window. Returns the program's exit code.
int Main(platform::Services& services, const QString& applicationFolder);

}  // namespace modComun
