// The DOS mouse driver's entry point (int 0x33): registers in, registers out.
#pragma once
#include <cstdint>

struct MouseRegs {
    int ax, bx, cx, dx, si, di;
    const std::int16_t* esdx;  // function 9: the 32 mask words
};

// Runs driver function regs.ax; answers in the registers as the driver does.
void mousedriver(MouseRegs& regs);

namespace machine {

// What the host needs to draw the pointer over the shown picture.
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
