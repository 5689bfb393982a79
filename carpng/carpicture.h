// A car's cells as a picture and back: one cell is a square of scale x
// scale pixels, an empty cell a transparent one.
#pragma once
#include <string>

#include "carfile.h"
#include "picturefile.h"

// The largest enlargement; a car picture is at most 15 x 64 pixels a side.
constexpr int CAR_SCALE_MAX = 64;
constexpr int CAR_SIDE = 15;

// The colour a cell is drawn in, as the editor draws it: -1 for an empty
// cell, else the value's low four bits.
int cellColour(int aValue);

// Whether any cell holds a value the editor itself never writes.
bool hasStrayValues(const int aCells[CAR_CELLS]);

// Draws the car's non-empty cells onto aPicture with its top left corner at
// (aLeft, aTop); the picture must have room for it.
void drawCar(Picture& aPicture, int aLeft, int aTop, const int aCells[CAR_CELLS], int aScale);

// The car alone, 15 x aScale pixels a side, transparent where it is empty.
Picture carPicture(const int aCells[CAR_CELLS], int aScale);

// Reads a car picture back: 15 x 15, or 15N x 15N made with scale N, each
// N x N square of one colour. aScale 0 takes N from the size. False, with
// the reason in aError, for any other picture; aCells is then untouched.
bool pictureCells(const Picture& aPicture, int aScale, int aCells[CAR_CELLS], std::string& aError);
