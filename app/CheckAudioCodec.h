#pragma once

#include <QString>

namespace platform {
struct Services;
}

// The MPEG Layer-3 codec: registered in the section "drivers32" of "system.ini" when no
// codec is, with a message that asks for a restart, and the package's codec file installed
// into the system folder as "l3codecx.acm" on every run. The file the package unpacked is
// deleted afterwards. False when a failure ended the program.
bool CheckAudioCodec(platform::Services& services, const QString& applicationFolder);

namespace AudioCodec {
inline const QString Section = QStringLiteral("drivers32");
inline const QString Key = QStringLiteral("msacm.l3acm");
inline const QString CodecFile = QStringLiteral("l3codecx.acm");
inline const QString PackageFile = QStringLiteral("Files/nsnmm.snc");
inline const QString RestartMessage = QStringLiteral(
    "Se ha actualizado un archivo de la aplicación. Deberá reiniciar el sistema para que la "
    "aplicación se ejecute adecuadamente.");
}  // namespace AudioCodec
