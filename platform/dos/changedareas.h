// The graphics layer's side of the changed areas: where each drawing call
// and the pointer record what they changed. Hosts never write here; they
// take the areas to show through framebuffer.h.
#pragma once
#include <cstdint>

#include "framebuffer.h"

namespace machine {

// Records that the picture as shown changed within area (on the screen).
// Taken by reference: the page's engine passes a struct by value as a
// copy in memory, read back whole before its four stores are done.
void markChanged(const Area& area);
// The whole screen changed at once (a cleared device, a new mode).
void markFrameChanged();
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

}  // namespace machine
