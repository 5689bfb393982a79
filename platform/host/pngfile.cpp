#include <png.h>

#include <cstdio>
#include <vector>

#include "framebuffer.h"
#include "pngfile.h"
#include "safefile.h"

namespace machine {

namespace {

// The picture as a PNG stream into aFile; false when libpng could not.
bool writePng(std::FILE* aFile, const std::uint8_t* aPixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(screenWidth * 3);
    volatile bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, aFile);
        png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                std::uint32_t rgb = paletteRgb(aPixels[y * screenWidth + x]);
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
    return ok;
}

}  // namespace

// As every file a user keeps: a failure part way leaves no file, and a link
// that leads nowhere is not followed into a new one.
bool savePng(const char* path, const std::uint8_t* pixels) {
    return replaceFile(path, [pixels](std::FILE* aFile) { return writePng(aFile, pixels); }) == ReplaceResult::Ok;
}

std::string saveScreenshot() {
    for (int n = 0; n < 1000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screen%03d.png", n);
        // Claimed before it is written: another program taking a shot at
        // the same moment goes on to the next name, never over this one.
        if (!claimName(name)) continue;
        if (savePng(name, framebuffer())) return name;
        std::remove(name);
        return "";
    }
    return "";
}

}  // namespace machine
