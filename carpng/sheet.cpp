#include "sheet.h"

#include <algorithm>
#include <cstdint>

#include "font.h"

namespace {

void drawText(Picture& aPicture, int aLeft, int aTop, const std::string& aText) {
    for (size_t i = 0; i < aText.size(); ++i) {
        const std::uint8_t* rows = machine::glyphRows(static_cast<unsigned char>(aText[i]));
        const int left = aLeft + int(i) * GLYPH_SIDE;
        for (int y = 0; y < GLYPH_SIDE; ++y)
            for (int x = 0; x < GLYPH_SIDE; ++x)
                if (rows[y] & (0x80 >> x)) aPicture.at(left + x, aTop + y) = SHEET_INK;
    }
}

}  // namespace

Picture sheetPicture(const std::vector<SheetCar>& aCars, int aScale) {
    const int gap = aScale;
    const int carSide = CAR_SIDE * aScale;
    int columnWidth = carSide;
    for (const SheetCar& car : aCars) columnWidth = std::max(columnWidth, int(car.name.size()) * GLYPH_SIDE);
    const int rowHeight = carSide + gap + GLYPH_SIDE;
    const int columns = std::min(int(aCars.size()), SHEET_COLUMNS);
    const int rows = (int(aCars.size()) + SHEET_COLUMNS - 1) / SHEET_COLUMNS;

    Picture sheet(gap + columns * (columnWidth + gap), gap + rows * (rowHeight + gap), SHEET_BACKGROUND);
    for (size_t i = 0; i < aCars.size(); ++i) {
        const int column = int(i) % SHEET_COLUMNS;
        const int left = gap + column * (columnWidth + gap);
        const int top = gap + int(i) / SHEET_COLUMNS * (rowHeight + gap);
        const SheetCar& car = aCars[i];
        drawCar(sheet, left + (columnWidth - carSide) / 2, top, car.cells, aScale);
        const int nameWidth = int(car.name.size()) * GLYPH_SIDE;
        drawText(sheet, left + (columnWidth - nameWidth) / 2, top + carSide + gap, car.name);
    }
    return sheet;
}
