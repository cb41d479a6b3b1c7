#pragma once

#include "platform/SystemFolders.h"

namespace platform {

// The Windows folder is $WINDIR when it is set, as on Windows and under Wine. Otherwise it
// is a folder of the user's own, ".../Orvalen/windows" in the user's data folder, created
// with an empty "system.ini" when missing, as every Windows folder has one. The system
// folder is the Windows folder's "system32", created when missing.
class LocalSystemFolders : public SystemFolders {
  public:
    QString WindowsFolder() override;
    QString SystemFolder() override;
};

}  // namespace platform
