// What a host needs of the mouse driver to draw the pointer over the shown
// picture: the driver draws it nowhere itself.
#pragma once
#include <cstdint>

namespace machine {

struct PointerView {
    bool visible;
    int x, y;             // position of the hot spot
    int hotX, hotY;
    std::uint16_t andMask[16], xorMask[16];
};
PointerView pointerView();

// The picture as shown: framebuffer with the pointer drawn over it, 0xRRGGBB.
void composeShown(std::uint32_t* rgb);

}  // namespace machine
