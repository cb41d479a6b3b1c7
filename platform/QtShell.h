#pragma once

#include <QStringList>
#include <memory>

#include "platform/Shell.h"

class QProcess;

namespace platform {

// The interpreter named by $COMSPEC with "/C program", or /bin/sh on program when COMSPEC
// is not set, as a child process whose input is empty and whose output goes to ours. The
// child leads a process group of its own, so that Stop reaches whatever it started.
class QtShell : public Shell {
  public:
    QtShell();
    ~QtShell() override;

    bool Start(const QString& program, const QString& workingFolder, QString* error) override;
    bool Running() override;
    void Stop() override;
    std::optional<int> ExitCode() override;

    // The interpreter and its arguments: comspec, "/C", program; or /bin/sh, program when
    // comspec is empty. COMSPEC names the interpreter's file and is not split at blanks.
    static QStringList CommandLine(const QString& comspec, const QString& program);

  private:
    std::unique_ptr<QProcess> process_;
};

}  // namespace platform
