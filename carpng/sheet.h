// Many cars on one picture, for people to look at: a grid on the editor's
// light grey, where empty cells show the grey as in the editor's preview.
// Each car is centred in its column with its name under it in the 8 x 8
// font; a column is as wide as the widest car or name, so no name is cut.
// One cell (scale pixels) keeps cars, names and the edges apart.
#pragma once
#include <string>
#include <vector>

#include "carpicture.h"

struct SheetCar {
    std::string name;
    int cells[CAR_CELLS];
};

// The sheet of aCars in their order, left to right, at most eight in a row.
Picture sheetPicture(const std::vector<SheetCar>& aCars, int aScale);
