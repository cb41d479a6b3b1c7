/*
 * Prepares system.ini and, when the codec's entry has no value, writes it and asks for a restart.
 * It then copies the package's codec file over the one in the system folder and removes the
 * unpacked copy. Each failing step goes to FailSetUp.
 */
#include "app/CheckAudioCodec.h"

#include "app/IniValues.h"
#include "app/SetUpFailure.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

bool CheckAudioCodec(platform::Services& services, const QString& applicationFolder) {
    using namespace AudioCodec;
    QString error;
    const QString ini = services.folders.WindowsFolder() + QStringLiteral("/system.ini");
    // A failure here ends the set-up before system.ini is read or written.
    if (!FileSystem::MakeNormal(ini, &error))
        return FailSetUp(services, error);
    // ReadIniValue returns its empty default both for a missing key and for an empty value, so an
    // empty entry is rewritten too.
    if (modComun::ReadIniValue(ini, Section, Key).isEmpty()) {
        modComun::WriteIniValue(ini, Section, Key, CodecFile);
        services.messages.Show(RestartMessage);
    }
    const QString source = applicationFolder + QLatin1Char('/') + PackageFile;
    const QString target = services.folders.SystemFolder() + QLatin1Char('/') + CodecFile;
    // The copy runs whether or not the entry was just written.
    if (!FileSystem::CopyReplacing(source, target, &error))
        return FailSetUp(services, error);
    services.events.Process();
    // The source is removed only once the copy has succeeded.
    if (!FileSystem::Remove(source, &error))
        return FailSetUp(services, error);
    services.events.Process();
    return true;
}
