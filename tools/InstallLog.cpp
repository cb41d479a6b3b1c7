/*
 * Writes the uninstall log as Windows-1252 text. The header lines and the folder's own entry come
 * first, then each entry after a blank line, all joined with CR LF.
 */
#include "tools/InstallLog.h"

#include <QStringList>

#include "platform/Ansi.h"

namespace InstallLog {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

QString Quoted(const QString& path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

}  // namespace

QString PackageLogName() {
    return QStringLiteral("TEMBAL.EXE");
}

std::optional<QByteArray> Write(const QString& applicationFolder, const QString& version,
                                const QList<Entry>& entries) {
    QStringList lines{
        QStringLiteral(" %% Orvalen %1 %% ").arg(version),
        QStringLiteral(" %% Registro de desinstalación: lo que instaló el programa %% "),
        QStringLiteral(" %% Carpeta de la aplicación: %1 %% ").arg(applicationFolder),
        QString(),
        QStringLiteral("ACTION: CreateDir: ") + Quoted(applicationFolder),
    };
    for (const Entry& entry : entries) {
        // Entry paths are made absolute: folder "C:/App" and path "Files/1001.t" give
        // "C:/App/Files/1001.t" in quotes, with the note following on its own line as "(note)".
        const QString path = Quoted(applicationFolder + QLatin1Char('/') + entry.path);
        lines << QString();
        if (entry.folder) {
            lines << QStringLiteral("ACTION: CreateDir: ") + path;
        } else {
            lines << QStringLiteral("ACTION: PrivateFile: ") + path
                  << QLatin1Char('(') + entry.note + QLatin1Char(')');
        }
    }
    lines << QString();
    QByteArray bytes;
    // A trailing CR LF ends the last, blank line; any character Windows-1252 lacks fails the whole
    // log.
    if (!Ansi::Encode(lines.join(LineEnd) + LineEnd, &bytes))
        return std::nullopt;
    return bytes;
}

}  // namespace InstallLog
