// Pictures in VGA colour numbers, and the PNG files they are kept in.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A picture of colour numbers 0-15, -1 where it is transparent; row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<int> pixels;

    Picture() = default;
    Picture(int aWidth, int aHeight, int aColour)
        : width(aWidth), height(aHeight), pixels(size_t(aWidth) * aHeight, aColour) {}
    int& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    int at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

enum class PictureResult { Ok, CantOpen, Broken, TooLarge, CantSave };

// Reads any PNG file: each pixel becomes the VGA colour it equals, else the
// nearest one, and transparent where its alpha is below half. Values are
// taken as stored, without gamma. A picture wider or higher than
// aLargestSide is TooLarge, its size in aPicture, its pixels unread. On
// Broken, aDetail holds what libpng found wrong.
PictureResult readPicture(const std::string& aPath, int aLargestSide, Picture& aPicture,
                          std::string& aDetail);

// Gives the colours of the picture's row aY into aRow, which has room for
// the whole row; the rows are asked for once each, from the top.
using RowSource = std::function<void(std::int64_t aY, std::vector<int>& aRow)>;

// Writes a picture as an indexed PNG of the 16 VGA colours, index 16
// transparent, a row at a time, by the rules of replaceFile (safefile.h):
// the file appears under its name only once it is complete; on failure
// (CantSave) whatever was under the name is left as it was. A picture with
// no pixels, or larger than a PNG file holds, is TooLarge.
PictureResult writePicture(const std::string& aPath, int aWidth, std::int64_t aHeight, const RowSource& aRows);
PictureResult writePicture(const std::string& aPath, const Picture& aPicture);
