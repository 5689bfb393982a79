// Pictures in VGA colour numbers, and the PNG files they are kept in.
#pragma once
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

// Writes the picture as an indexed PNG of the 16 VGA colours, index 16
// transparent. The file appears under its name only once it is complete;
// on failure (CantSave) whatever was under the name is left as it was.
PictureResult writePicture(const std::string& aPath, const Picture& aPicture);
