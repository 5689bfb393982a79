/*
 * Answers numbered mouse requests passed in a register block and lays the pointer over the picture
 * as shown. One driver state holds position, buttons, limits, hide counter and shape; requests
 * change it, and queued input reaches it only through a query. After each request the pointer's
 * look is compared with the last one noted, and the places it left and entered are marked changed.
 * Composing then turns framebuffer colours into shown ones and mixes the pointer in, without
 * writing to the framebuffer.
 */
#include "mousedrv.h"

#include <algorithm>
#include <array>

#include "changedareas.h"
#include "host.h"
#include "input.h"
#include "pointer.h"

namespace {

// The usual arrow, hot spot at its tip.
const std::uint16_t arrowAnd[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF,
                                    0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF, 0x10FF,
                                    0x30FF, 0xF87F, 0xF87F, 0xFC3F};
// In row 1 the masks 0x1FFF and 0x4000 make the first pixel black, the second colour 15 and the
// third black; the rest of the row lets the picture through.
const std::uint16_t arrowXor[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                                    0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600,
                                    0x0600, 0x0300, 0x0300, 0x0000};

// A reset assigns a fresh Driver, so the initial values here are also what a reset restores, the
// arrow included.
struct Driver {
    int x = machine::screenWidth / 2, y = machine::screenHeight / 2;
    int buttons = 0;
    // Two hides need two shows: from 0 they lead to -2, and one show only gets back to -1.
    int counter = -1;  // visible only at 0
    int minX = 0, maxX = machine::screenWidth - 1;
    int minY = 0, maxY = machine::screenHeight - 1;
    int hotX = 0, hotY = 0;
    std::uint16_t andMask[16], xorMask[16];
    bool hideArea = false;
    int areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;

    Driver() {
        std::copy(arrowAnd, arrowAnd + 16, andMask);
        std::copy(arrowXor, arrowXor + 16, xorMask);
    }
};
Driver drv;

void moveTo(int x, int y) {
    // std::clamp requires its upper bound not to be below the lower one, which the inner max
    // ensures.
    drv.x = std::clamp(x, drv.minX, std::max(drv.minX, drv.maxX));
    drv.y = std::clamp(y, drv.minY, std::max(drv.minY, drv.maxY));
}

// One query's worth of the queue: all motion up to the next button change
// becomes one position; a button change is a query of its own, at the place
// where it happened, so it never shares a query with a movement.
void takeState() {
    machine::host().pump(true);
    const machine::InputEvent* ev = machine::inputFront();
    // An event of another kind at the front stays queued and the state stays as it was, so input
    // keeps its order.
    if (!ev || ev->kind != machine::InputEvent::Pointer) return;
    if (ev->buttons == drv.buttons) {
        int x = ev->x, y = ev->y;
        machine::inputPop();
        for (ev = machine::inputFront();
             ev && ev->kind == machine::InputEvent::Pointer && ev->buttons == drv.buttons;
             ev = machine::inputFront()) {
            x = ev->x;
            y = ev->y;
            machine::inputPop();
        }
        moveTo(x, y);
        return;
    }
    int oldX = drv.x, oldY = drv.y;
    moveTo(ev->x, ev->y);
    // With the driver at (90, 50), a press at (100, 50) is answered first as the move with the old
    // buttons, the event staying queued; the next query finds no move left and reports the press.
    // Positions are compared after clamping, so a press outside the limits is not held back for
    // ever.
    if (drv.x != oldX || drv.y != oldY) return;  // the move first, the change next time
    drv.buttons = ev->buttons;
    machine::inputPop();
}

machine::PointerView view() {
    machine::PointerView v;
    // The hot spot's position decides, borders included, not whether the 16 by 16 shape overlaps
    // the area.
    const bool inArea = drv.hideArea && drv.x >= drv.areaLeft && drv.x <= drv.areaRight &&
                        drv.y >= drv.areaTop && drv.y <= drv.areaBottom;
    v.visible = drv.counter == 0 && !inArea;
    v.x = drv.x;
    v.y = drv.y;
    v.hotX = drv.hotX;
    v.hotY = drv.hotY;
    std::copy(drv.andMask, drv.andMask + 16, v.andMask);
    std::copy(drv.xorMask, drv.xorMask + 16, v.xorMask);
    return v;
}

bool sameLook(const machine::PointerView& one, const machine::PointerView& other) {
    // Moving a hidden pointer alters nothing on the screen, so nothing needs marking.
    if (!one.visible && !other.visible) return true;
    if (one.visible != other.visible || one.x != other.x || one.y != other.y ||
        one.hotX != other.hotX || one.hotY != other.hotY)
        return false;
    return std::equal(one.andMask, one.andMask + 16, other.andMask) &&
           std::equal(one.xorMask, one.xorMask + 16, other.xorMask);
}

machine::Area placeOf(const machine::PointerView& v) {
    const int left = v.x - v.hotX, top = v.y - v.hotY;
    return machine::Area{left, top, left + 15, top + 15};
}

// The pointer is part of the picture as shown: where it was and where it is
// now count as changed whenever its look changes.
machine::PointerView lastLook = view();

void noteLook() {
    const machine::PointerView now = view();
    if (sameLook(now, lastLook)) return;
    // The old place must be marked too, or the pointer's former image would remain there.
    if (lastLook.visible) machine::markChanged(placeOf(lastLook));
    if (now.visible) machine::markChanged(placeOf(now));
    lastLook = now;
}

}  // namespace

void mousedriver(MouseRegs& r) {
    switch (r.ax) {
    case MouseReset:
        drv = Driver();
        r.ax = -1;
        r.bx = 3;
        break;
    case MouseShow:
        // Stops at 0, so surplus shows don't have to be balanced by later hides.
        if (drv.counter < 0) ++drv.counter;
        drv.hideArea = false;
        break;
    case MouseHide:
        --drv.counter;
        break;
    case MouseQuery:
        takeState();
        r.bx = drv.buttons;
        r.cx = drv.x;
        r.dx = drv.y;
        break;
    case MouseSetPosition:
        moveTo(r.cx, r.dx);
        break;
    case MouseHorizontalLimits:
        drv.minX = std::min(r.cx, r.dx);
        drv.maxX = std::max(r.cx, r.dx);
        // Pulls a pointer that the new limits leave outside back in at once, without waiting for
        // input.
        moveTo(drv.x, drv.y);
        break;
    case MouseVerticalLimits:
        drv.minY = std::min(r.cx, r.dx);
        drv.maxY = std::max(r.cx, r.dx);
        moveTo(drv.x, drv.y);
        break;
    case MouseCursorShape:
        drv.hotX = r.bx;
        drv.hotY = r.cx;
        // The caller supplies 32 words, the 16 AND rows before the 16 XOR rows; they are copied
        // here.
        for (int i = 0; i < 16; ++i) {
            drv.andMask[i] = std::uint16_t(r.esdx[i]);
            drv.xorMask[i] = std::uint16_t(r.esdx[16 + i]);
        }
        break;
    case MouseSpeed:
        break;  // the host's pointer moves at the host's speed
    case MouseHideArea:
        drv.hideArea = true;
        drv.areaLeft = r.cx;
        drv.areaTop = r.dx;
        drv.areaRight = r.si;
        drv.areaBottom = r.di;
        break;
    default:
        break;
    }
    noteLook();
}

namespace machine {

PointerView pointerView() { return view(); }

// The area must lie on the screen, since the first loop doesn't cut it; shown is indexed as a
// whole screen, not from the area's corner.
void composeShown(std::uint32_t* shown, Area area, const ShownColours& colours) {
    const std::uint8_t* fb = framebuffer();
    for (int y = area.top; y <= area.bottom; ++y) {
        const std::uint8_t* from = fb + y * screenWidth;
        std::uint32_t* to = shown + y * screenWidth;
        for (int x = area.left; x <= area.right; ++x) to[x] = colours[from[x]];
    }
    const PointerView p = view();
    if (!p.visible) return;
    const Area place = placeOf(p);
    // The pointer's square may reach past the screen's edge, so only its overlap with the area is
    // drawn.
    const int top = std::max(place.top, area.top), bottom = std::min(place.bottom, area.bottom);
    const int left = std::max(place.left, area.left), right = std::min(place.right, area.right);
    for (int y = top; y <= bottom; ++y) {
        const int row = y - place.top;
        for (int x = left; x <= right; ++x) {
            const std::uint16_t bit = std::uint16_t(0x8000 >> (x - place.left));
            // The colour is read from the framebuffer, since shown already holds converted values.
            // Colour 7 with both bits set becomes 7 ^ 15 = 8.
            int c = (p.andMask[row] & bit) ? fb[y * screenWidth + x] : 0;
            if (p.xorMask[row] & bit) c ^= 15;
            shown[y * screenWidth + x] = colours[c];
        }
    }
}

void composeShown(std::uint32_t* rgb, Area area) {
    static const ShownColours palette = [] {
        ShownColours p;
        for (int c = 0; c < 16; ++c) p[c] = paletteRgb(c);
        return p;
    }();
    composeShown(rgb, area, palette);
}

void composeShown(std::uint32_t* rgb) { composeShown(rgb, wholeScreen); }

}  // namespace machine
