// The INI profile. Input: a section, a key and a value on the first three lines, the file's
// bytes after them. Reading is cut to the buffer. Writing changes or adds one line (two
// for a new section), keeps every other line byte for byte, ends every line in CR LF, and
// the value written reads back as it was given whenever the names and value can stand in a
// file as they are.
#include <QList>

#include "fuzz/FuzzSupport.h"
#include "platform/Ansi.h"
#include "platform/Profile.h"

namespace {

bool IsBlank(QChar ch) {
    return QStringLiteral(" \t\v\f\r").contains(ch);
}

// Text that a line holds as it is: no line end, no blank at either end.
bool Stands(const QString& text) {
    return !text.isEmpty() && !text.contains(QLatin1Char('\n')) &&
           !text.contains(QLatin1Char('\r')) && !IsBlank(text.front()) && !IsBlank(text.back());
}

bool SectionStands(const QString& section) {
    return Stands(section) && !section.contains(QLatin1Char(']'));
}

bool KeyStands(const QString& key) {
    return Stands(key) && !key.contains(QLatin1Char('=')) && !key.startsWith(QLatin1Char('[')) &&
           !key.startsWith(QLatin1Char(';'));
}

bool ValueStands(const QString& value) {
    if (value.isEmpty())
        return true;
    const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
    return !quoted && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) &&
           !IsBlank(value.front()) && !IsBlank(value.back());
}

// The file's lines as bytes: split at LF, one CR before it dropped, a last empty piece none.
QList<QByteArray> Lines(const QByteArray& ini) {
    QList<QByteArray> lines = ini.split('\n');
    if (lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

void CheckOtherLinesKept(const QByteArray& ini, const QByteArray& written) {
    fuzz::Check(written.endsWith("\r\n") && written.count('\n') == written.count("\r\n"),
                "a written line does not end in CR LF", written);
    const QList<QByteArray> before = Lines(ini);
    const QList<QByteArray> after = Lines(written);
    const qsizetype added = after.size() - before.size();
    fuzz::Check(added >= 0 && added <= 2, "lines lost or too many added", written);
    // The lines before the first difference and after the changed ones match.
    qsizetype same = 0;
    while (same < before.size() && before.at(same) == after.at(same))
        ++same;
    const qsizetype changed = added == 0 ? 1 : added;
    fuzz::Check(
        same == before.size() || before.mid(same + changed - added) == after.mid(same + changed),
        "a line other than the key's changed", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray ini = fuzz::Bytes(data, size);
    const QString section = Ansi::Decode(fuzz::TakeLine(ini));
    const QString key = Ansi::Decode(fuzz::TakeLine(ini));
    const QString value = Ansi::Decode(fuzz::TakeLine(ini));

    const QString whole = Profile::ReadValue(ini, section, key, value, 1 << 20);
    const int bufferSize = int(value.size());
    const QString cut = Profile::ReadValue(ini, section, key, value, bufferSize);
    fuzz::Check(cut == whole.left(qMax(0, bufferSize - 1)), "the value is not cut to the buffer");

    const QByteArray written = Profile::WriteValue(ini, section, key, value);
    CheckOtherLinesKept(ini, written);
    if (SectionStands(section) && KeyStands(key) && ValueStands(value))
        fuzz::Check(Profile::ReadValue(written, section, key, QString(), 1 << 20) == value,
                    "the value written does not read back", written);
    return 0;
}
