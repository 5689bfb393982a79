// PNG files as the tests of carpng and of the pictures see them, through libpng itself: pictures
// decoded to RGBA, and test inputs written sample by sample in any colour
// type and depth, as other programs would write them.
#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pngkit {

struct Rgba {
    int width = 0, height = 0;
    bool indexed = false;            // the file holds a palette
    std::vector<std::uint8_t> bytes;  // 4 a pixel, row by row; empty if unreadable

    // 0xRRGGBBAA of the pixel at (x, y).
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &bytes[(size_t(y) * width + x) * 4];
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }
};

inline Rgba read(const std::string& aPath) {
    Rgba picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, aPath.c_str())) return picture;
    picture.indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return picture;
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.bytes = std::move(bytes);
    return picture;
}

// Writes aSamples, row by row, each sample of a 16-bit picture high byte first.
inline bool write(const std::string& aPath, int aWidth, int aHeight, int aColourType, int aBitDepth,
                  const std::vector<std::uint8_t>& aSamples) {
    std::FILE* file = std::fopen(aPath.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(aWidth), png_uint_32(aHeight), aBitDepth, aColourType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const size_t rowBytes = aSamples.size() / size_t(aHeight);
        for (int y = 0; y < aHeight; ++y)
            png_write_row(png, const_cast<png_bytep>(&aSamples[size_t(y) * rowBytes]));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

}  // namespace pngkit
