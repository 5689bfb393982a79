/*
 * Turns a car's cells into squares of pixels and reads such squares back into cells. Both
 * directions number the cells row by row, so that a drawn car reads back into the same places.
 * Values outside the palette are folded on drawing, so those do not come back as they were.
 */
#include "carpicture.h"

#include <algorithm>

// The empty cell is tested first, because -1 & 15 would be 15. A stray 17 becomes 1, and -2
// becomes 14.
int cellColour(int aValue) { return aValue == -1 ? -1 : aValue & 15; }

bool hasStrayValues(const int aCells[CAR_CELLS]) {
    return std::any_of(aCells, aCells + CAR_CELLS, [](int v) { return v < -1 || v > 15; });
}

void drawCar(Picture& aPicture, int aLeft, int aTop, const int aCells[CAR_CELLS], int aScale) {
    for (int k = 0; k < CAR_CELLS; ++k) {
        const int colour = cellColour(aCells[k]);
        // An empty cell writes nothing, so whatever the picture held there stays.
        if (colour < 0) continue;
        // Cell 37 at scale 4 is column 7, row 2: its square starts 28 right and 8 down.
        const int left = aLeft + k % CAR_SIDE * aScale;
        const int top = aTop + k / CAR_SIDE * aScale;
        for (int y = top; y < top + aScale; ++y)
            for (int x = left; x < left + aScale; ++x) aPicture.at(x, y) = colour;
    }
}

Picture carPicture(const int aCells[CAR_CELLS], int aScale) {
    Picture picture(CAR_SIDE * aScale, CAR_SIDE * aScale, -1);
    drawCar(picture, 0, 0, aCells, aScale);
    return picture;
}

bool pictureCells(const Picture& aPicture, int aScale, int aCells[CAR_CELLS], std::string& aError) {
    int scale = aScale;
    // A size that gives no whole scale leaves 0 here, which the range test below refuses.
    if (scale == 0 && aPicture.width == aPicture.height && aPicture.width % CAR_SIDE == 0)
        scale = aPicture.width / CAR_SIDE;
    if (scale < 1 || scale > CAR_SCALE_MAX || aPicture.width != CAR_SIDE * scale ||
        aPicture.height != CAR_SIDE * scale) {
        const std::string wanted = aScale == 0 ? "15 x 15 nor 15N x 15N for a scale N up to 64"
                                               : std::to_string(CAR_SIDE * aScale) + " x " +
                                                     std::to_string(CAR_SIDE * aScale) + " for --scale " +
                                                     std::to_string(aScale);
        aError = "The picture is " + std::to_string(aPicture.width) + " x " +
                 std::to_string(aPicture.height) + " pixels, not " + wanted + ".";
        return false;
    }
    // Collected apart, so that a mixed square found late leaves the caller's cells as they were.
    int cells[CAR_CELLS];
    for (int k = 0; k < CAR_CELLS; ++k) {
        const int left = k % CAR_SIDE * scale;
        const int top = k / CAR_SIDE * scale;
        cells[k] = aPicture.at(left, top);
        for (int y = top; y < top + scale; ++y) {
            for (int x = left; x < left + scale; ++x) {
                if (aPicture.at(x, y) == cells[k]) continue;
                aError = "The picture is no car enlarged " + std::to_string(scale) +
                         " times: the square of cell (" + std::to_string(k % CAR_SIDE) + ", " +
                         std::to_string(k / CAR_SIDE) + ") holds more than one colour.";
                return false;
            }
        }
    }
    std::copy(cells, cells + CAR_CELLS, aCells);
    return true;
}
