/*
 * Reads the old log whole and builds the new lines from it and from the files now in Files and
 * Help. The new lines are written to the new log, which is then moved over the old. Each failure
 * goes to FailSetUp, and events are processed after every step.
 */
#include "app/RewriteUninstallLog.h"

#include "app/SetUpFailure.h"
#include "app/UninstallLog.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

bool RewriteUninstallLog(platform::Services& services, const QString& applicationFolder) {
    const QString folder = applicationFolder + QLatin1Char('/');
    const QString log = folder + UninstallLog::LogFile;
    const QString newLog = folder + UninstallLog::NewLogFile;
    QString error;
    QByteArray bytes;
    if (!FileSystem::ReadWhole(log, &bytes, &error))
        return FailSetUp(services, error);
    services.events.Process();
    // The folders are listed only now, after the package has finished, so the log records what is
    // actually there.
    const QStringList lines =
        UninstallLog::RewriteLines(UninstallLog::DecodeLines(bytes), applicationFolder,
                                   FileSystem::ListNormalFiles(folder + QStringLiteral("Files")),
                                   FileSystem::ListNormalFiles(folder + QStringLiteral("Help")));
    if (!FileSystem::WriteWhole(newLog, UninstallLog::EncodeLines(lines), &error))
        return FailSetUp(services, error);
    services.events.Process();
    // Copying the new log over the old one and deleting it, in one step.
    if (!FileSystem::MoveReplacing(newLog, log, &error))
        return FailSetUp(services, error);
    services.events.Process();
    return true;
}
