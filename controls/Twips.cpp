/*
 * Keeps a widget's twip rectangle as a property beside its pixel geometry. Place writes both, Move
 * and Resize change half of what Of returns, and Of trusts the stored twips only while they still
 * round to the current pixels.
 */
#include "controls/Twips.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace Twips {
namespace {
const char* const Property = "orvalenTwips";
}

int ToPixels(int twips) {
    // Rounds to the nearest pixel: 22 twips is 1.47, so 1 pixel, and 23 twips is 1.53, so 2
    // pixels.
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / PerPixel));
}

void Place(QWidget* widget, const Rect& rect) {
    // Stored in twips rather than pixels, so positions finer than a pixel survive a later Move or
    // Resize.
    widget->setProperty(Property, QRect(rect.left, rect.top, rect.width, rect.height));
    widget->setGeometry(ToPixels(rect.left), ToPixels(rect.top), ToPixels(rect.width),
                        ToPixels(rect.height));
}

void Move(QWidget* widget, int left, int top) {
    const Rect old = Of(widget);
    Place(widget, {left, top, old.width, old.height});
}

void Resize(QWidget* widget, int width, int height) {
    const Rect old = Of(widget);
    Place(widget, {old.left, old.top, width, height});
}

Rect Of(const QWidget* widget) {
    const QVariant stored = widget->property(Property);
    if (stored.isValid()) {
        const QRect r = stored.toRect();
        // A widget resized by Qt itself (say by its own size hint) keeps its twip
        // position only while the pixels still agree with it.
        if (ToPixels(r.left()) == widget->x() && ToPixels(r.top()) == widget->y() &&
            ToPixels(r.width()) == widget->width() && ToPixels(r.height()) == widget->height())
            return {r.left(), r.top(), r.width(), r.height()};
    }
    const QRect g = widget->geometry();
    // For a widget never placed here, or moved by Qt, the pixels are scaled back up: x 10 reads as
    // 150 twips.
    return {g.x() * PerPixel, g.y() * PerPixel, g.width() * PerPixel, g.height() * PerPixel};
}

}  // namespace Twips
