/*
 * Gives the colour numbers their RGB values and writes the picture through libpng as an 8-bit RGB
 * PNG, one converted row at a time.
 */
#include <png.h>

#include <cstdio>
#include <vector>

#include "framebuffer.h"

namespace machine {

std::uint32_t paletteRgb(int colour) {
    static const std::uint32_t vga[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    return vga[colour & 15];
}

bool savePng(const char* path, const std::uint8_t* pixels) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Made before the setjmp, so that a jump back from libpng passes over no destructor.
    std::vector<png_byte> row(screenWidth * 3);
    volatile bool ok = false;
    // On an error libpng jumps back here with a value other than 0, which skips the writing and
    // leads on to the clean-up.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                std::uint32_t rgb = paletteRgb(pixels[y * screenWidth + x]);
                row[x * 3] = png_byte(rgb >> 16);
                row[x * 3 + 1] = png_byte(rgb >> 8);
                row[x * 3 + 2] = png_byte(rgb);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that it runs even when ok is false; its own failure counts, as
    // buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && ok;
}

}  // namespace machine
