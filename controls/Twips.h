#pragma once

#include <QRect>

class QWidget;

// The layouts are drawn in twips for 15 twips per pixel. A control keeps its twip
// position and size (what the program reads and writes, as in the layouts) and is placed
// at the pixels they round to; this is the one place where the two meet.
namespace Twips {

constexpr int PerPixel = 15;

int ToPixels(int twips);

struct Rect {
    int left, top, width, height;
    bool operator==(const Rect& other) const {
        return left == other.left && top == other.top && width == other.width &&
               height == other.height;
    }
};

void Place(QWidget* widget, const Rect& rect);
void Move(QWidget* widget, int left, int top);
void Resize(QWidget* widget, int width, int height);
Rect Of(const QWidget* widget);

inline int Left(const QWidget* widget) {
    return Of(widget).left;
}
inline int Top(const QWidget* widget) {
    return Of(widget).top;
}
inline int Width(const QWidget* widget) {
    return Of(widget).width;
}
inline int Height(const QWidget* widget) {
    return Of(widget).height;
}

}  // namespace Twips
