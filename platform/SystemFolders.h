#pragma once

#include <QString>

namespace platform {

// The Windows folder (where "system.ini" lives) and the system folder (where codecs are
// installed), without a trailing "/".
class SystemFolders {
  public:
    virtual ~SystemFolders() = default;
    virtual QString WindowsFolder() = 0;
    virtual QString SystemFolder() = 0;
};

}  // namespace platform
