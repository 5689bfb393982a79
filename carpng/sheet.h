// Many cars on one picture, for people to look at: a grid on the editor's
// light grey, where empty cells show the grey as in the editor's preview.
// Each car is centred in its column with its name under it in the 8 x 8
// font, in code page 437 as the programs show names ('?' for a letter it
// lacks); a column is as wide as the widest car or name, so no name is cut.
// One cell (scale pixels) keeps cars, names and the edges apart.
//
// The sheet is drawn a row of pixels at a time, so that however many cars
// it holds and however large, it takes no more memory than a row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "carpicture.h"

struct SheetCar {
    std::string name;  // as the host names it, UTF-8
    int cells[CAR_CELLS];
};

// The sheet of the cars in their order, left to right, at most eight in a row.
class Sheet {
public:
    // aCars must outlive the sheet.
    Sheet(const std::vector<SheetCar>& aCars, int aScale);

    int width() const { return myWidth; }
    // May be more rows than a picture file holds.
    std::int64_t height() const;
    // The colours of the sheet's row aY, from the top; aRow has width() entries.
    void drawRow(std::int64_t aY, std::vector<int>& aRow) const;

private:
    void drawCarRow(const SheetCar& aCar, int aLeft, int aCellRow, std::vector<int>& aRow) const;
    void drawNameRow(const std::string& aName, int aLeft, int aGlyphRow, std::vector<int>& aRow) const;

    const std::vector<SheetCar>& myCars;
    std::vector<std::string> myNames;  // in code page 437
    int myScale;
    int myColumnWidth = 0;
    int myWidth = 0;
};
