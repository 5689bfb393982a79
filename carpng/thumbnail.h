// The picture a file manager shows for a car file, and the icons made from
// a car: the car centred on a square. The file manager's thumbnailer runs
// carpng thumbnail SIZE CAR PNG with the paths as separate arguments,
// never through a shell.
#pragma once
#include <string>

#include "carpicture.h"

// The largest picture made; a larger SIZE gets this one.
constexpr int THUMBNAIL_SIDE_MAX = 1024;

// SIZE from the command line, capped at THUMBNAIL_SIDE_MAX; 0 when it is no
// whole number of at least one car's side.
int thumbnailSide(const std::string& aText);

// A picture of aSide x aSide pixels, the car centred in it at the largest
// whole scale that fits, empty cells and the margin transparent.
Picture thumbnailPicture(const int aCells[CAR_CELLS], int aSide);
