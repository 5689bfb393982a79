// A box of a program's screen layout (editor/layout.h, hubdeck/layout.h):
// x, y, width and height, and its far corner (x + width, y + height)
// belongs to it, as a toolkit rectangle's does; a window's box is on the
// screen, a control's in its window.
#pragma once
#include "crect.h"

namespace layout {

struct Box {
    int x, y, width, height;

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    // The same box on the screen, for a control of window aWindow.
    constexpr Box in(Box aWindow) const { return {aWindow.x + x, aWindow.y + y, width, height}; }
    // The rectangle a window or control is made with.
    CRect<int> rect() const { return CRect<int>(x, y, width, height); }
};

}  // namespace layout
