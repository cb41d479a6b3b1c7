// The caption file. Input: a step code on the first line, the file's bytes after it. The
// caption of a record is the record's 64 bytes with the spaces around them removed, and
// never anything from outside the record; a record past the end has an empty caption.
#include "fuzz/FuzzSupport.h"
#include "media/CaptionFile.h"
#include "platform/Ansi.h"

namespace {

QByteArray TrimSpaceBytes(QByteArray bytes) {
    while (bytes.startsWith(' '))
        bytes.remove(0, 1);
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

void CheckCaption(const QString& path, const QByteArray& file, int recordNumber) {
    const std::optional<QString> caption = CaptionFile::ReadCaption(path, recordNumber);
    if (recordNumber < 1) {
        fuzz::Check(!caption, "a caption for a record number below 1");
        return;
    }
    fuzz::Check(caption.has_value(), "no caption from a readable file");
    const qint64 offset = qint64(recordNumber - 1) * CaptionFile::RecordLength;
    const QByteArray record =
        offset < file.size() ? file.mid(offset, CaptionFile::RecordLength) : QByteArray();
    fuzz::Check(*caption == Ansi::Decode(TrimSpaceBytes(record)),
                "the caption is not its record without the spaces around it", record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray file = fuzz::Bytes(data, size);
    const QByteArray code = fuzz::TakeLine(file);
    const int recordNumber = CaptionFile::RecordNumber(code);
    fuzz::Check(recordNumber >= 0 && recordNumber <= 999, "a record number beyond three digits",
                code);
    const QString path = fuzz::WriteScratch(QStringLiteral("TexImage.dat"), file);
    CheckCaption(path, file, recordNumber);
    // The first line read as a number, for record numbers no code can name.
    bool isNumber = false;
    const int anyNumber = code.toInt(&isNumber);
    if (isNumber)
        CheckCaption(path, file, anyNumber);
    return 0;
}
