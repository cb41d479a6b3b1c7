#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The uninstall log "ST6UNST.LOG" the install step writes into the application folder, in
// the form of the setup toolkit's logs: a few " %% ... %% " header lines, then one entry
// per installed thing, entries separated by blank lines. A folder entry is
// ACTION: CreateDir: "path"; a file entry is ACTION: PrivateFile: "path" followed by one
// note line in parentheses. CR LF line ends, Windows-1252.
//
// The first run drops every line naming "TEMBAL.EXE" together with the line after it, so
// the package's entry names it in capitals and keeps its note on the next line.
namespace InstallLog {

struct Entry {
    bool folder = false;
    QString path;  // within the application folder, "/" between names
    QString note;  // files only, without the parentheses
};

// The log of an installation into the application folder: the folder's own CreateDir
// entry, then the entries in order. None when a path cannot be written in Windows-1252.
std::optional<QByteArray> Write(const QString& applicationFolder, const QString& version,
                                const QList<Entry>& entries);

// How the package is named in the log.
QString PackageLogName();

}  // namespace InstallLog
