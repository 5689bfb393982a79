// Points and areas of the 640 x 480 screen, taken from boxes: a box of a
// layout, or the parts of a standard window that the toolkit places itself.
#pragma once
#include "layoutbox.h"

struct Spot {
    int x, y;
};

// A screen rectangle with inclusive corners.
struct Area {
    int left, top, right, bottom;
    bool holds(int aX, int aY) const { return aX >= left && aX <= right && aY >= top && aY <= bottom; }
};

constexpr Spot centre(layout::Box aBox) { return {aBox.x + aBox.width / 2, aBox.y + aBox.height / 2}; }
constexpr Area area(layout::Box aBox) { return {aBox.x, aBox.y, aBox.right(), aBox.bottom()}; }
constexpr Area grown(Area aArea, int aMargin) {
    return {aArea.left - aMargin, aArea.top - aMargin, aArea.right + aMargin, aArea.bottom + aMargin};
}

// Where a standard window with the box aWindow has its caption bar and its
// close box.
constexpr layout::Box captionBar(layout::Box aWindow) {
    return layout::Box{3, 3, aWindow.width - 6, 15}.in(aWindow);
}
constexpr layout::Box closeBox(layout::Box aWindow) {
    return layout::Box{aWindow.width - 15, 6, 9, 9}.in(aWindow);
}
