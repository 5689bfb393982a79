// The window's icon: the cells of the example car that the desktop's icons
// are drawn from, made at build time from its car file (windowicon.cmake).
#pragma once

constexpr int windowIconSide = 15;  // cells on a side

// Colour numbers row by row, top row first; -1 is an empty cell.
extern const signed char windowIconCells[windowIconSide * windowIconSide];
