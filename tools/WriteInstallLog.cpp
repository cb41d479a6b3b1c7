// Writes the uninstall log "ST6UNST.LOG" of an installation: what the install step put
// into the application folder, the data package among it.
//
//   orvalen_write_install_log TARGET_FOLDER APPLICATION_FOLDER VERSION
//
// TARGET_FOLDER is where the log is written (the application folder, under DESTDIR when
// one is given); APPLICATION_FOLDER is the folder as the installed program sees it.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include "tools/InstallLog.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        QTextStream(stderr)
            << "usage: orvalen_write_install_log TARGET_FOLDER APPLICATION_FOLDER VERSION\n";
        return 2;
    }
    const QDir target(args.at(1));
    const QString applicationFolder = QDir::cleanPath(args.at(2));
    const auto sizeOf = [&](const QString& name) {
        return QString::number(QFileInfo(target.filePath(name)).size());
    };
    QList<InstallLog::Entry> entries{
        {false, QStringLiteral("orvalen"),
         QStringLiteral("El programa; %1 bytes").arg(sizeOf(QStringLiteral("orvalen")))},
        {false, InstallLog::PackageLogName(),
         QStringLiteral("Paquete de datos; el primer arranque lo abre y lo borra")},
        {false, QStringLiteral("uninstall.sh"),
         QStringLiteral("Desinstalador: borra lo que este registro lista")},
    };
    entries.append({false, QStringLiteral("ST6UNST.LOG"), QStringLiteral("Este registro")});
    const std::optional<QByteArray> log = InstallLog::Write(applicationFolder, args.at(3), entries);
    if (!log) {
        QTextStream(stderr) << "the folder " << applicationFolder
                            << " cannot be written in Windows-1252\n";
        return 1;
    }
    QSaveFile file(target.filePath(QStringLiteral("ST6UNST.LOG")));
    if (!file.open(QIODevice::WriteOnly) || file.write(*log) != log->size() || !file.commit()) {
        QTextStream(stderr) << "cannot write " << file.fileName() << "\n";
        return 1;
    }
    return 0;
}
