// A picture file ".i", loaded as the program loads pictures: the format from the content,
// into a picture control that takes the picture's size. Whatever the bytes, the loader gives
// a null image, which leaves the control as it was, or a whole one within the reader's
// allocation limit, which the control shows at 15 twips a pixel (up to the size a widget can
// have).
#include <QHash>
#include <QImageReader>

#include "controls/PictureBox.h"
#include "controls/Twips.h"
#include "fuzz/FuzzSupport.h"
#include "platform/SystemServices.h"

// libFuzzer sees no coverage inside Qt's image plugins, which are not instrumented. These
// counters, which libFuzzer reads beside its own, stand in for it: one for each kind of
// outcome (format, reader error, size class, pixel format), so that an input that reaches
// a new outcome is kept and mutated further.
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t PictureOutcomes[1024];

namespace {

int SizeClass(int pixels) {
    int bits = 0;
    while (pixels > 0 && bits < 31) {
        pixels >>= 1;
        ++bits;
    }
    return bits;
}

void CountOutcome(const QString& path, const QImage& image) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize declared = reader.size();
    const size_t outcome =
        qHashMulti(0, reader.format(), int(reader.error()), SizeClass(declared.width()),
                   SizeClass(declared.height()), int(image.format()), SizeClass(image.width()),
                   SizeClass(image.height()));
    ++PictureOutcomes[outcome % sizeof PictureOutcomes];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartApplication();
    static PictureBox* const box = new PictureBox;  // kept for the life of the process
    box->ClearPicture();
    const QString path = fuzz::WriteScratch(QStringLiteral("0012.i"), fuzz::Bytes(data, size));
    platform::QtPictures pictures;
    const bool loaded = box->LoadPicture(pictures, path);
    CountOutcome(path, box->Picture());
    if (!loaded) {
        fuzz::Check(box->PictureFile().isEmpty(), "a picture that did not load is shown");
        return 0;
    }
    const QImage& image = box->Picture();
    fuzz::Check(box->PictureFile() == path, "the control names another file");
    fuzz::Check(image.width() > 0 && image.height() > 0, "an empty picture that is not null");
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    fuzz::Check(limit == 0 || image.sizeInBytes() <= limit, "a picture past the allocation limit");
    // No widget is larger than Qt's limit, whatever the picture.
    if (image.width() > QWIDGETSIZE_MAX || image.height() > QWIDGETSIZE_MAX)
        return 0;
    const Twips::Rect twips = Twips::Of(box);
    fuzz::Check(twips.width == qint64(image.width()) * Twips::PerPixel &&
                    twips.height == qint64(image.height()) * Twips::PerPixel,
                "the control is not the picture's size");
    return 0;
}
