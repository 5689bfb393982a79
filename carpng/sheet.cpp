#include "sheet.h"

#include <algorithm>
#include <cstdint>

#include "colours.h"
#include "font.h"

namespace {

constexpr int columnsMost = 8;  // cars side by side; more start a new row
constexpr int background = LightGrey;
constexpr int ink = Black;
constexpr int glyphSide = 8;

void drawText(Picture& aPicture, int aLeft, int aTop, const std::string& aText) {
    for (size_t i = 0; i < aText.size(); ++i) {
        const std::uint8_t* rows = machine::glyphRows(static_cast<unsigned char>(aText[i]));
        const int left = aLeft + int(i) * glyphSide;
        for (int y = 0; y < glyphSide; ++y)
            for (int x = 0; x < glyphSide; ++x)
                if (rows[y] & (0x80 >> x)) aPicture.at(left + x, aTop + y) = ink;
    }
}

}  // namespace

Picture sheetPicture(const std::vector<SheetCar>& aCars, int aScale) {
    const int gap = aScale;
    const int carSide = CAR_SIDE * aScale;
    int columnWidth = carSide;
    for (const SheetCar& car : aCars) columnWidth = std::max(columnWidth, int(car.name.size()) * glyphSide);
    const int rowHeight = carSide + gap + glyphSide;
    const int columns = std::min(int(aCars.size()), columnsMost);
    const int rows = (int(aCars.size()) + columnsMost - 1) / columnsMost;

    Picture sheet(gap + columns * (columnWidth + gap), gap + rows * (rowHeight + gap), background);
    for (size_t i = 0; i < aCars.size(); ++i) {
        const int column = int(i) % columnsMost;
        const int left = gap + column * (columnWidth + gap);
        const int top = gap + int(i) / columnsMost * (rowHeight + gap);
        const SheetCar& car = aCars[i];
        drawCar(sheet, left + (columnWidth - carSide) / 2, top, car.cells, aScale);
        const int nameWidth = int(car.name.size()) * glyphSide;
        drawText(sheet, left + (columnWidth - nameWidth) / 2, top + carSide + gap, car.name);
    }
    return sheet;
}
