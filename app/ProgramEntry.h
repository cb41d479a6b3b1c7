#pragma once

#include <QString>

namespace platform {
struct Services;
}

namespace modComun {

// A file that a folder listing of normal files shows: not a folder, not hidden.
bool IsNormalFile(const QString& path);

// The program's start: the first-run set-up when the data package lies in the application
// folder, then the main window. Returns the program's exit code.
int Main(platform::Services& services, const QString& applicationFolder);

}  // namespace modComun
