/*
 * Fixes the layout once, in the constructor, and afterwards works out any pixel row from that
 * layout alone. The names are converted and measured there, which settles the column width and the
 * width of the sheet. drawRow turns aY into a band of cars and a line within that band, then hands
 * each car of the band to drawCarRow or drawNameRow. Nothing is kept between calls, so the result
 * for a row does not depend on the rows before it.
 */
#include "sheet.h"

#include <algorithm>

#include "codepage.h"
#include "colours.h"
#include "font.h"

namespace {

constexpr int columnsMost = 8;  // cars side by side; more start a new row
constexpr int background = LightGrey;
constexpr int ink = Black;
constexpr int glyphSide = 8;

// A row of cars: the cars, a gap, their names, and a gap under them.
int bandHeight(int aScale) { return CAR_SIDE * aScale + aScale + glyphSide + aScale; }

}  // namespace

Sheet::Sheet(const std::vector<SheetCar>& aCars, int aScale) : myCars(aCars), myScale(aScale) {
    myColumnWidth = CAR_SIDE * aScale;
    for (const SheetCar& car : aCars) {
        // In code page 437 a byte is one glyph, so size() below counts glyphs.
        myNames.push_back(machine::cp437FromUtf8(car.name));
        myColumnWidth = std::max(myColumnWidth, int(myNames.back().size()) * glyphSide);
    }
    const int columns = std::min(int(aCars.size()), columnsMost);
    myWidth = myScale + columns * (myColumnWidth + myScale);
}

std::int64_t Sheet::height() const {
    // Rounded up, so a part-filled last band counts whole: 9 cars give (9 + 7) / 8 = 2 bands.
    const std::int64_t bands = (std::int64_t(myCars.size()) + columnsMost - 1) / columnsMost;
    return myScale + bands * bandHeight(myScale);
}

void Sheet::drawRow(std::int64_t aY, std::vector<int>& aRow) const {
    std::fill(aRow.begin(), aRow.end(), background);
    // In the top margin the remainder below would be negative, and at aY 0 the cell row would be
    // -1, before the car's cells.
    if (aY < myScale) return;
    const std::int64_t band = (aY - myScale) / bandHeight(myScale);
    const int inBand = int((aY - myScale) % bandHeight(myScale));
    const int carSide = CAR_SIDE * myScale;
    const int nameTop = carSide + myScale;
    const size_t first = size_t(band) * columnsMost;
    for (size_t i = first; i < myCars.size() && i < first + columnsMost; ++i) {
        const int left = myScale + int(i - first) * (myColumnWidth + myScale);
        // Lines in the two gaps pass neither test and stay background.
        if (inBand < carSide) {
            drawCarRow(myCars[i], left + (myColumnWidth - carSide) / 2, inBand / myScale, aRow);
        } else if (inBand >= nameTop && inBand < nameTop + glyphSide) {
            const int nameWidth = int(myNames[i].size()) * glyphSide;
            drawNameRow(myNames[i], left + (myColumnWidth - nameWidth) / 2, inBand - nameTop, aRow);
        }
    }
}

void Sheet::drawCarRow(const SheetCar& aCar, int aLeft, int aCellRow, std::vector<int>& aRow) const {
    for (int column = 0; column < CAR_SIDE; ++column) {
        const int colour = cellColour(aCar.cells[aCellRow * CAR_SIDE + column]);
        if (colour < 0) continue;
        const auto start = aRow.begin() + aLeft + column * myScale;
        std::fill(start, start + myScale, colour);
    }
}

void Sheet::drawNameRow(const std::string& aName, int aLeft, int aGlyphRow, std::vector<int>& aRow) const {
    for (size_t i = 0; i < aName.size(); ++i) {
        const std::uint8_t bits = machine::glyphRows(static_cast<unsigned char>(aName[i]))[aGlyphRow];
        const int left = aLeft + int(i) * glyphSide;
        for (int x = 0; x < glyphSide; ++x)
            if (bits & (0x80 >> x)) aRow[size_t(left + x)] = ink;
    }
}
