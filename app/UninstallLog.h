#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The installer's uninstall log as the first-run set-up rewrites it: it forgets the data
// package and learns the folders and files the package unpacked. Lines in Windows-1252,
// ending in CR LF.
namespace UninstallLog {

// The log in the application folder, and the new log while it is written.
inline const QString LogFile = QStringLiteral("ST6UNST.LOG");
inline const QString NewLogFile = QStringLiteral("UNST.DAT");

// A log line that holds this, in exactly this case, names the package.
inline const QString PackageMark = QStringLiteral("TEMBAL.EXE");

// The lines of a log without their ends. A line ends at CR LF, at a CR alone or at an LF
// alone; a last line without an end counts too.
QStringList DecodeLines(const QByteArray& bytes);
// Every line followed by CR LF.
QByteArray EncodeLines(const QStringList& lines);

// Every line that names the package goes, with the line after it; the line after those
// two is kept without being looked at. A log that ends within those two lines keeps what
// there is: nothing is read past its end and no line is made up.
QStringList DropPackageLines(const QStringList& lines);

// The CreateDir line of a folder and a PrivateFile line for each of its files, in order.
QStringList FolderLines(const QString& folderPath, const QStringList& fileNames);

// The new log: the old one without the package's lines, then the lines of
// applicationFolder/Files and applicationFolder/Help with the files listed there. Lines
// equal to one of those added are dropped from the old part first, so that a set-up that
// runs again after a failure records each folder and file once.
QStringList RewriteLines(const QStringList& log, const QString& applicationFolder,
                         const QStringList& filesNames, const QStringList& helpNames);

}  // namespace UninstallLog
