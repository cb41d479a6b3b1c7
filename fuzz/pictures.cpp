// A picture file ".i", loaded as the program loads pictures: the format from the content.
// Whatever the bytes, the loader gives a null image or a whole one within the reader's
// allocation limit.
#include <QImageReader>

#include "fuzz/FuzzSupport.h"
#include "platform/SystemServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartApplication();
    const QString path = fuzz::WriteScratch(QStringLiteral("0012.i"), fuzz::Bytes(data, size));
    const QImage image = platform::QtPictures().Load(path);
    if (image.isNull()) return 0;
    fuzz::Check(image.width() > 0 && image.height() > 0, "an empty picture that is not null");
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    fuzz::Check(limit == 0 || image.sizeInBytes() <= limit, "a picture past the allocation limit");
    return 0;
}
