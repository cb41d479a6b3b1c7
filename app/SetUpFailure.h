#pragma once

#include <QString>

namespace platform {
struct Services;
}

// A step of the first-run set-up that fails ends the program: a message box names the
// error, then the process ends with exit code 1. What was done up to there stays done; the
// package is deleted last, so the next start runs the whole set-up again. Returns false,
// for the step to return.
bool FailSetUp(platform::Services& services, const QString& error);

// The message that FailSetUp shows.
QString SetUpFailureMessage(const QString& error);
