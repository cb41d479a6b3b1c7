#include "platform/LocalSystemFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

QString LocalSystemFolders::WindowsFolder() {
    const QString windir = qEnvironmentVariable("WINDIR");
    if (!windir.isEmpty())
        return QDir::cleanPath(windir);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Orvalen/windows");
    // Whatever fails here shows later, when the set-up uses the folder and names the file.
    QDir().mkpath(folder);
    QFile ini(folder + QStringLiteral("/system.ini"));
    if (!ini.exists())
        ini.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    return folder;
}

QString LocalSystemFolders::SystemFolder() {
    const QString folder = WindowsFolder() + QStringLiteral("/system32");
    QDir().mkpath(folder);
    return folder;
}

}  // namespace platform
