/*
 * Reads a PNG through libpng's simplified interface into packed RGB, then turns that into colour
 * numbers by looking each pixel up in the machine's palette. An empty result stands for failure in
 * both steps.
 */
#include "picture.h"

#include <png.h>

#include "framebuffer.h"

namespace scenes {

std::vector<std::uint32_t> readRgb(const std::string& aPath) {
    constexpr int width = machine::screenWidth;
    constexpr int height = machine::screenHeight;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, aPath.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    if (image.width != unsigned(width) || image.height != unsigned(height)) {
        // Only finishing the read releases what beginning it took, so leaving in between has to
        // free it.
        png_image_free(&image);
        return {};
    }
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    std::vector<std::uint32_t> rgb(size_t(width) * height);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = std::uint32_t(bytes[3 * i]) << 16 | std::uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    return rgb;
}

Picture readPicture(const std::string& aPath) {
    const std::vector<std::uint32_t> rgb = readRgb(aPath);
    Picture picture(rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        int colour = 0;
        while (colour < 16 && machine::paletteRgb(colour) != rgb[i]) ++colour;
        // The search ran through colours 0 to 15 without a match; one such pixel discards the
        // whole picture.
        if (colour == 16) return {};
        picture[i] = std::uint8_t(colour);
    }
    return picture;
}

}  // namespace scenes
