#include "app/ProgramEntry.h"

#include <QApplication>
#include <memory>

#include "app/frmCarga.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "ui/frmTembal.h"

namespace modComun {

int Main(platform::Services& services, const QString& applicationFolder) {
    std::unique_ptr<frmCarga> setUp;
    // A folder, or a hidden file, of the package's name is no package.
    if (FileSystem::IsNormalFile(applicationFolder + QLatin1Char('/') + frmCarga::PackageName)) {
        setUp = std::make_unique<frmCarga>(services);
        if (!setUp->Load(applicationFolder))
            return 1;
    }
    frmTembal window(services);
    const bool loaded = window.Load(applicationFolder);
    // The set-up window has done its work once the main window is on screen.
    setUp.reset();
    if (!loaded)
        return 0;
    return QApplication::exec();
}

}  // namespace modComun
