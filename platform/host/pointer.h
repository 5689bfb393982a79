// What a host needs of the mouse driver to draw the pointer over the shown
// picture: the driver draws it nowhere itself. Its changes of look are
// recorded among the framebuffer's changed areas.
#pragma once
#include <array>
#include <cstdint>

#include "framebuffer.h"

namespace machine {

struct PointerView {
    bool visible;
    int x, y;             // position of the hot spot
    int hotX, hotY;
    std::uint16_t andMask[16], xorMask[16];
};
PointerView pointerView();

// The 16 colours as a host's pixels, by colour number.
using ShownColours = std::array<std::uint32_t, 16>;

// The picture as shown, in a 640 x 480 buffer of the host's pixels: the
// framebuffer with the pointer drawn over it, written only within area, or
// everywhere. Without colours, its pixels are 0xRRGGBB.
void composeShown(std::uint32_t* shown, Area area, const ShownColours& colours);
void composeShown(std::uint32_t* rgb, Area area);
void composeShown(std::uint32_t* rgb);

}  // namespace machine
