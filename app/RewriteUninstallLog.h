#pragma once

#include <QString>

namespace platform {
struct Services;
}

// Rewrites the uninstall log "ST6UNST.LOG" of the application folder (UninstallLog): the
// new log is written whole to "UNST.DAT", flushed to disk, and only then renamed over the
// log in one step, so that a set-up cut short never leaves a half-written log. False when
// a failure ended the program.
bool RewriteUninstallLog(platform::Services& services, const QString& applicationFolder);
