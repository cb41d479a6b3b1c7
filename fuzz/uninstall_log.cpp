// The uninstall log rewrite, over a real application folder. The log is read in lines that
// hold no line end; the new log keeps the old lines in order but for the package's lines,
// the line after each and the lines it adds, then holds each added line exactly once;
// nothing is made up, and the new log replaces the old one whole.
#include <QDir>
#include <QFile>

#include "app/RewriteUninstallLog.h"
#include "app/UninstallLog.h"
#include "fuzz/FuzzSupport.h"
#include "tests/doubles/Doubles.h"

namespace {

// True when `part` is `whole` with some lines left out.
bool IsSubsequence(const QStringList& part, const QStringList& whole) {
    qsizetype at = 0;
    for (const QString& line : whole)
        if (at < part.size() && part.at(at) == line)
            ++at;
    return at == part.size();
}

void CheckLines(const QByteArray& bytes, const QStringList& lines) {
    for (const QString& line : lines)
        fuzz::Check(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                    "a line holds a line end");
    fuzz::Check(UninstallLog::DecodeLines(UninstallLog::EncodeLines(lines)) == lines,
                "lines do not survive being written and read");
    const qsizetype ends = bytes.count('\n') + bytes.count('\r') - bytes.count("\r\n");
    const bool openLast = !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r');
    fuzz::Check(lines.size() == ends + (openLast ? 1 : 0), "a line lost or made up");
    // A log whose lines all end in CR LF is written back as it was.
    if (ends == bytes.count("\r\n") && !openLast)
        fuzz::Check(UninstallLog::EncodeLines(lines) == bytes, "a CR LF log changed on rewriting");

    const QStringList kept = UninstallLog::DropPackageLines(lines);
    fuzz::Check(IsSubsequence(kept, lines), "a line made up or moved");
    const qsizetype marks = lines.filter(UninstallLog::PackageMark).size();
    fuzz::Check(kept.size() >= lines.size() - 2 * marks, "more lines dropped than the package's");
}

QString MakeApplicationFolder() {
    const QString folder = fuzz::ScratchFolder() + QStringLiteral("app");
    for (const QString& path : {QStringLiteral("/Files/0012.i"), QStringLiteral("/Files/1010.t"),
                                QStringLiteral("/Help/orvalen.htm")}) {
        QDir().mkpath(QFileInfo(folder + path).path());
        QFile(folder + path).open(QIODevice::WriteOnly);
    }
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static doubles::TestServices* const platform = new doubles::TestServices;
    static const QString folder = MakeApplicationFolder();
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QStringList lines = UninstallLog::DecodeLines(bytes);
    CheckLines(bytes, lines);

    const QString log = folder + QLatin1Char('/') + UninstallLog::LogFile;
    fuzz::WriteScratch(QStringLiteral("app/") + UninstallLog::LogFile, bytes);
    fuzz::Check(RewriteUninstallLog(platform->services, folder), "the rewrite failed");
    fuzz::Check(!QFile::exists(folder + QLatin1Char('/') + UninstallLog::NewLogFile),
                "the new log was left beside the log");
    QFile rewritten(log);
    fuzz::Check(rewritten.open(QIODevice::ReadOnly), "the log is gone");
    const QStringList newLines = UninstallLog::DecodeLines(rewritten.readAll());

    const QStringList added =
        UninstallLog::FolderLines(folder + QStringLiteral("/Files"),
                                  {QStringLiteral("0012.i"), QStringLiteral("1010.t")}) +
        UninstallLog::FolderLines(folder + QStringLiteral("/Help"),
                                  {QStringLiteral("orvalen.htm")});
    fuzz::Check(
        newLines.size() >= added.size() && newLines.mid(newLines.size() - added.size()) == added,
        "the new log does not end with the unpacked folders");
    for (const QString& line : added)
        fuzz::Check(newLines.count(line) == 1, "an added line is not there once", line.toUtf8());
    QStringList old = UninstallLog::DropPackageLines(lines);
    old.removeIf([&added](const QString& line) { return added.contains(line); });
    fuzz::Check(newLines.mid(0, newLines.size() - added.size()) == old,
                "the old part is not the log without the package's lines");
    return 0;
}
