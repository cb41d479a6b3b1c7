#include "app/ProgramEntry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "app/frmCarga.h"
#include "platform/Services.h"
#include "ui/frmTembal.h"

namespace modComun {

bool IsNormalFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

int Main(platform::Services& services, const QString& applicationFolder) {
    // The set-up window stays open until the program ends.
    std::unique_ptr<frmCarga> setUp;
    if (IsNormalFile(QDir(applicationFolder).filePath(QStringLiteral("tembal.exe")))) {
        setUp = std::make_unique<frmCarga>(services);
        setUp->Load();
    }
    frmTembal window(services);
    if (!window.Load(applicationFolder)) return 0;
    return QApplication::exec();
}

}  // namespace modComun
