/*
 * Converts between log bytes in the Ansi encoding and lines, and rewrites the lines. RewriteLines
 * combines DropPackageLines, the FolderLines of both folders and a set of the added lines.
 */
#include "app/UninstallLog.h"

#include <QSet>

#include "platform/Ansi.h"

namespace UninstallLog {

QStringList DecodeLines(const QByteArray& bytes) {
    const QString text = Ansi::Decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one end: "a\r\nb" gives "a", "b", while "a\r\r\nb" gives "a", "", "b".
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Only a non-empty tail is added, so a text that ends in a line end gets no empty last line,
    // and empty bytes give no lines.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QByteArray EncodeLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        QByteArray encoded;
        Ansi::Encode(line, &encoded);
        // The last line gets CR LF too, so lines without CR or LF decode back to the same list.
        bytes += encoded + "\r\n";
    }
    return bytes;
}

QStringList DropPackageLines(const QStringList& lines) {
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).contains(PackageMark)) {
            kept.append(lines.at(i));
            continue;
        }
        // The package's line and its note go; the line after them is taken as it is.
        i += 2;
        if (i < lines.size())
            kept.append(lines.at(i));
    }
    return kept;
}

QStringList FolderLines(const QString& folderPath, const QStringList& fileNames) {
    QStringList lines{QStringLiteral("ACTION: CreateDir: \"%1\"").arg(folderPath)};
    for (const QString& name : fileNames)
        lines.append(QStringLiteral("ACTION: PrivateFile: \"%1/%2\"").arg(folderPath, name));
    return lines;
}

QStringList RewriteLines(const QStringList& log, const QString& applicationFolder,
                         const QStringList& filesNames, const QStringList& helpNames) {
    const QStringList added =
        FolderLines(applicationFolder + QStringLiteral("/Files"), filesNames) +
        FolderLines(applicationFolder + QStringLiteral("/Help"), helpNames);
    // The set serves only for lookups; the order comes from the lists.
    const QSet<QString> addedSet(added.begin(), added.end());
    QStringList lines;
    for (const QString& line : DropPackageLines(log))
        if (!addedSet.contains(line))
            lines.append(line);
    // The old lines keep their order, and the added ones follow them.
    return lines + added;
}

}  // namespace UninstallLog
