/*
 * Turns a size argument into a side in pixels, and cells into a square picture of that side.
 */
#include "thumbnail.h"

#include <algorithm>
#include <cctype>

int thumbnailSide(const std::string& aText) {
    if (aText.empty() || !std::all_of(aText.begin(), aText.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    const std::string digits = aText.substr(std::min(aText.find_first_not_of('0'), aText.size()));
    // Judged by length first, as std::stoi throws on a number beyond an int; leading zeros are
    // already gone, so "0064" still gives 64.
    if (digits.size() > 4) return THUMBNAIL_SIDE_MAX;
    const int side = digits.empty() ? 0 : std::stoi(digits);
    return side < CAR_SIDE ? 0 : std::min(side, THUMBNAIL_SIDE_MAX);
}

Picture thumbnailPicture(const int aCells[CAR_CELLS], int aSide) {
    const int scale = aSide / CAR_SIDE;
    const int margin = (aSide - CAR_SIDE * scale) / 2;
    Picture picture(aSide, aSide, -1);
    drawCar(picture, margin, margin, aCells, scale);
    return picture;
}
