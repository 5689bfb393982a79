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

// Records that the picture as shown changed within area (on the screen).
void markChanged(Area area);
void markFrameChanged();
bool frameChanged();
// Single pixels are too many to record each as an area: the graphics layer
// sets the byte of the tile of tileSize x tileSize pixels that a pixel
// lies in (tileColumns to a row of tiles, row by row), and the tiles so
// marked count as changed areas when a host takes them.
constexpr int tileSize = 8;
constexpr int tileColumns = screenWidth / tileSize;
constexpr int tileRows = screenHeight / tileSize;
std::uint8_t* changedTiles();
// Fills areas with the rectangles changed since the last call, forgets them,
// and answers how many there are (at most maxChangedAreas).
int takeChangedAreas(Area* areas);
// The areas a host converts for its next picture: those changed since it
// last looked, or the whole screen when it lost what it showed (aLost).
// Forgets the changes either way.
int takeAreasToShow(Area* areas, bool aLost);

// The standard VGA palette as 0xRRGGBB.
std::uint32_t paletteRgb(int colour);

}  // namespace machine
