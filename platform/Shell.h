#pragma once

#include <QString>
#include <optional>

namespace platform {

// The command interpreter, started as a separate process on a program in a folder, as
// "COMSPEC /C program" starts it on Windows. The caller does not wait for it; it may ask
// whether the program still runs.
class Shell {
  public:
    virtual ~Shell() = default;
    // Starts the interpreter on program (a file name without a folder) with workingFolder
    // as its current directory. False, with the reason in *error, when it cannot start.
    virtual bool Start(const QString& program, const QString& workingFolder, QString* error) = 0;
    // True while the program last started runs.
    virtual bool Running() = 0;
    // Ends the program last started, and every process it started, at once; nothing when
    // it has ended.
    virtual void Stop() = 0;
    // The exit code of the program last started once it has ended by itself; none while it
    // runs, when it was stopped or crashed, or before any start.
    virtual std::optional<int> ExitCode() = 0;
};

}  // namespace platform
