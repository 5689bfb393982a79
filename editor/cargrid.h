// Whole-drawing changes of a car's 15 x 15 cells, the ones every pixel
// editor has: flips, a quarter turn, a shift that wraps round, and a fill.
// Each takes the cells row-major, top row first, and answers new ones.
#pragma once
#include <array>

#include "carfile.h"

// Columns and rows of a car.
constexpr int CAR_SIDE = 15;
static_assert(CAR_SIDE * CAR_SIDE == CAR_CELLS, "a car is square");

using CarCells = std::array<int, CAR_CELLS>;

CarCells carCells(const int* aCells);

// Column i goes to column CAR_SIDE - 1 - i.
CarCells flippedLeftRight(const int* aCells);
// Row j goes to row CAR_SIDE - 1 - j.
CarCells flippedTopBottom(const int* aCells);
// A quarter turn clockwise: the cell in column i, row j goes to column
// CAR_SIDE - 1 - j, row i.
CarCells turnedClockwise(const int* aCells);
// Every cell moves aRight columns and aDown rows (either may be negative);
// what leaves one side comes back in at the other.
CarCells shifted(const int* aCells, int aRight, int aDown);
// The cell in column aI, row aJ and every cell of its value joined to it
// by their sides take aValue.
CarCells filled(const int* aCells, int aI, int aJ, int aValue);

// The column that mirrors column aI left-right.
constexpr int mirrorColumn(int aI) { return CAR_SIDE - 1 - aI; }
