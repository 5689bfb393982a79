// What the hosts see of the graphics layer: the picture as colour numbers and
// the places where it changed since they last looked.
#pragma once
#include <cstdint>

namespace machine {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;

// 640 x 480 colour numbers 0-15, row by row.
const std::uint8_t* framebuffer();

// A rectangle of the screen, corners inclusive.
struct Area {
    int left, top, right, bottom;
};
constexpr Area wholeScreen{0, 0, screenWidth - 1, screenHeight - 1};

// The changes are kept as a few rectangles; more are merged into them, so a
// host converts a little more than changed, never less.
constexpr int maxChangedAreas = 8;

// Whether anything changed since a host last took the areas to show.
bool frameChanged();
// The areas a host converts for its next picture: those changed since it
// last looked, or the whole screen when it lost what it showed (aLost).
// Forgets the changes either way.
int takeAreasToShow(Area* areas, bool aLost);

// The standard VGA palette as 0xRRGGBB.
std::uint32_t paletteRgb(int colour);

}  // namespace machine
