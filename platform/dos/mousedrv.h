// The DOS mouse driver's entry point (int 0x33): registers in, registers out.
#pragma once
#include <cstdint>

// The driver functions there are, by the number that goes into ax.
enum MouseFunction {
    MouseReset = 0,
    MouseShow = 1,
    MouseHide = 2,
    MouseQuery = 3,           // buttons into bx, position into cx, dx
    MouseSetPosition = 4,
    MouseHorizontalLimits = 7,
    MouseVerticalLimits = 8,
    MouseCursorShape = 9,     // hot spot in bx, cx; the 32 mask words at esdx
    MouseSpeed = 15,
    MouseHideArea = 16        // left, top, right, bottom in cx, dx, si, di
};

// The bits of the button mask that MouseQuery answers in bx.
enum MouseButton {
    MouseLeftButton = 1,
    MouseRightButton = 2,
    MouseMiddleButton = 4
};

struct MouseRegs {
    int ax, bx, cx, dx, si, di;
    const std::int16_t* esdx;  // MouseCursorShape: the 32 mask words
};

// Runs driver function regs.ax; answers in the registers as the driver does.
void mousedriver(MouseRegs& regs);
