/*
 * Maps a colour number to 0xRRGGBB by its low four bits alone, so 17 gives colour 1.
 */
#include "framebuffer.h"

namespace machine {

std::uint32_t paletteRgb(int colour) {
    static const std::uint32_t vga[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    return vga[colour & 15];
}

}  // namespace machine
