#include "picturefile.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "framebuffer.h"
#include "safefile.h"

namespace {

constexpr int transparentIndex = 16;

// The VGA colour nearest to the pixel by squared distance, the lowest
// number on a tie; -1 for a pixel more transparent than opaque.
int colourOf(const png_byte* aRgba) {
    if (aRgba[3] < 128) return -1;
    int best = 0;
    long bestDistance = -1;
    for (int c = 0; c < 16; ++c) {
        const std::uint32_t rgb = machine::paletteRgb(c);
        const long dr = long(aRgba[0]) - long(rgb >> 16 & 0xFF);
        const long dg = long(aRgba[1]) - long(rgb >> 8 & 0xFF);
        const long db = long(aRgba[2]) - long(rgb & 0xFF);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

// libpng reports a fault here and expects no return; the message is kept
// for the user.
void keepError(png_structp aPng, png_const_charp aMessage) {
    if (std::string* detail = static_cast<std::string*>(png_get_error_ptr(aPng))) *detail = aMessage;
    png_longjmp(aPng, 1);
}

// Ancillary trouble that libpng works around is no reason to bother the user.
void ignoreWarning(png_structp, png_const_charp) {}

// Writes the whole PNG stream; false if libpng failed part way. Only a row
// of the picture is in memory at a time.
bool writePng(std::FILE* aFile, int aWidth, std::int64_t aHeight, const RowSource& aRows) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, keepError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<int> colours(static_cast<size_t>(aWidth));
    std::vector<png_byte> row(static_cast<size_t>(aWidth));
    volatile bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        // libpng's own limit on a side is lower than the file format's.
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        png_init_io(png, aFile);
        png_set_IHDR(png, info, png_uint_32(aWidth), png_uint_32(aHeight), 8,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_color palette[transparentIndex + 1] = {};
        png_byte alpha[transparentIndex + 1];
        for (int c = 0; c < 16; ++c) {
            const std::uint32_t rgb = machine::paletteRgb(c);
            palette[c] = {png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)};
            alpha[c] = 255;
        }
        alpha[transparentIndex] = 0;
        png_set_PLTE(png, info, palette, transparentIndex + 1);
        png_set_tRNS(png, info, alpha, transparentIndex + 1, nullptr);
        png_write_info(png, info);
        for (std::int64_t y = 0; y < aHeight; ++y) {
            aRows(y, colours);
            for (size_t x = 0; x < row.size(); ++x)
                row[x] = png_byte(colours[x] < 0 ? transparentIndex : colours[x]);
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

// Reads the header and, unless the picture is larger than aLargestSide, its
// pixels as 8-bit RGBA, the samples as stored. Everything that lives past a
// fault of libpng, which jumps back here, belongs to the caller.
PictureResult decode(png_structp aPng, png_infop aInfo, std::FILE* aFile, int aLargestSide,
                     png_uint_32& aWidth, png_uint_32& aHeight, std::vector<png_byte>& aRgba,
                     std::vector<png_bytep>& aRows) {
    if (setjmp(png_jmpbuf(aPng))) return PictureResult::Broken;
    png_init_io(aPng, aFile);
    png_read_info(aPng, aInfo);
    aWidth = png_get_image_width(aPng, aInfo);
    aHeight = png_get_image_height(aPng, aInfo);
    if (aWidth > png_uint_32(aLargestSide) || aHeight > png_uint_32(aLargestSide))
        return PictureResult::TooLarge;
    png_set_expand(aPng);
    png_set_scale_16(aPng);
    png_set_gray_to_rgb(aPng);
    png_set_add_alpha(aPng, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(aPng);
    png_read_update_info(aPng, aInfo);
    const size_t rowBytes = png_get_rowbytes(aPng, aInfo);
    if (rowBytes != size_t(aWidth) * 4) png_error(aPng, "unexpected row layout");
    aRgba.resize(rowBytes * aHeight);
    for (png_uint_32 y = 0; y < aHeight; ++y) aRows.push_back(&aRgba[y * rowBytes]);
    png_read_image(aPng, aRows.data());
    png_read_end(aPng, nullptr);
    return PictureResult::Ok;
}

}  // namespace

PictureResult readPicture(const std::string& aPath, int aLargestSide, Picture& aPicture,
                          std::string& aDetail) {
    std::FILE* file = openRegularFile(aPath);
    if (!file) return PictureResult::CantOpen;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &aDetail, keepError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_uint_32 width = 0, height = 0;
    std::vector<png_byte> rgba;
    std::vector<png_bytep> rows;
    const PictureResult result =
        info ? decode(png, info, file, aLargestSide, width, height, rgba, rows) : PictureResult::Broken;
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (result == PictureResult::TooLarge) {
        aPicture = Picture();
        aPicture.width = int(width);
        aPicture.height = int(height);
    }
    if (result != PictureResult::Ok) return result;
    Picture picture(int(width), int(height), -1);
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = colourOf(&rgba[4 * i]);
    aPicture = std::move(picture);
    return result;
}

PictureResult writePicture(const std::string& aPath, int aWidth, std::int64_t aHeight, const RowSource& aRows) {
    if (aWidth < 1 || aHeight < 1 || aHeight > std::int64_t(PNG_UINT_31_MAX))
        return PictureResult::TooLarge;
    const ReplaceResult written =
        replaceFile(aPath, [&](std::FILE* aFile) { return writePng(aFile, aWidth, aHeight, aRows); });
    return written == ReplaceResult::Ok ? PictureResult::Ok : PictureResult::CantSave;
}

PictureResult writePicture(const std::string& aPath, const Picture& aPicture) {
    return writePicture(aPath, aPicture.width, aPicture.height, [&](std::int64_t aY, std::vector<int>& aRow) {
        const auto start = aPicture.pixels.begin() + std::ptrdiff_t(aY) * aPicture.width;
        std::copy(start, start + aPicture.width, aRow.begin());
    });
}
