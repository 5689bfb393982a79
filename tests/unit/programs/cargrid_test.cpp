// The editor's whole-drawing changes on their own: flips, the quarter
// turn, shifts that wrap, and the fill, on drawings whose cells tell where
// each came from.
#include "cargrid.h"

#include <gtest/gtest.h>

#include "colours.h"

namespace {

int at(int i, int j) { return j * CAR_SIDE + i; }

// Each cell holds its own number, so a moved cell shows where it came from.
CarCells numbered() {
    CarCells cells;
    for (int k = 0; k < CAR_CELLS; ++k) cells[k] = k;
    return cells;
}

TEST(CarGrid, FlipsTurnAndShiftsPutEachCellWhereTheySay) {
    const CarCells from = numbered();
    const struct Case {
        const char* what;
        CarCells cells;
        int (*to)(int i, int j);
    } cases[] = {
        {"left-right", flippedLeftRight(from.data()), [](int i, int j) { return at(14 - i, j); }},
        {"top-bottom", flippedTopBottom(from.data()), [](int i, int j) { return at(i, 14 - j); }},
        {"a quarter turn", turnedClockwise(from.data()), [](int i, int j) { return at(14 - j, i); }},
        {"right", shifted(from.data(), 1, 0), [](int i, int j) { return at((i + 1) % 15, j); }},
        {"left", shifted(from.data(), -1, 0), [](int i, int j) { return at((i + 14) % 15, j); }},
        {"down", shifted(from.data(), 0, 1), [](int i, int j) { return at(i, (j + 1) % 15); }},
        {"up", shifted(from.data(), 0, -1), [](int i, int j) { return at(i, (j + 14) % 15); }},
    };
    for (const Case& c : cases)
        for (int j = 0; j < CAR_SIDE; ++j)
            for (int i = 0; i < CAR_SIDE; ++i)
                ASSERT_EQ(c.cells[c.to(i, j)], from[at(i, j)]) << c.what << ": cell (" << i << ", " << j << ")";
}

TEST(CarGrid, FourTurnsTwoFlipsAndAWholeShiftRoundGiveTheDrawingBack) {
    const CarCells from = numbered();
    CarCells turned = from;
    for (int k = 0; k < 4; ++k) turned = turnedClockwise(turned.data());
    EXPECT_EQ(turned, from);
    EXPECT_EQ(flippedLeftRight(flippedLeftRight(from.data()).data()), from);
    EXPECT_EQ(flippedTopBottom(flippedTopBottom(from.data()).data()), from);
    CarCells round = from;
    for (int k = 0; k < CAR_SIDE; ++k) round = shifted(round.data(), 1, -1);
    EXPECT_EQ(round, from);
}

// A red ring round an empty middle, a red cell touching the ring only at a
// corner, and a blue cell in the middle.
CarCells ringed() {
    CarCells cells;
    cells.fill(NoColour);
    for (int k = 2; k <= 6; ++k) cells[at(k, 2)] = cells[at(k, 6)] = cells[at(2, k)] = cells[at(6, k)] = Red;
    cells[at(7, 7)] = Red;
    cells[at(4, 4)] = Blue;
    return cells;
}

TEST(CarGrid, AFillTakesTheCellsOfItsValueJoinedBySidesOnly) {
    const CarCells from = ringed();
    const CarCells ring = filled(from.data(), 2, 2, Green);
    for (int k = 0; k < CAR_CELLS; ++k)
        EXPECT_EQ(ring[k], from[k] == Red && k != at(7, 7) ? Green : from[k]) << "cell " << k;

    // The empty inside of the ring, round the blue cell, and not the outside.
    const CarCells inside = filled(from.data(), 3, 3, Yellow);
    int yellow = 0;
    for (int k = 0; k < CAR_CELLS; ++k) yellow += inside[k] == Yellow;
    EXPECT_EQ(yellow, 3 * 3 - 1);
    EXPECT_EQ(inside[at(4, 4)], Blue);
    EXPECT_EQ(inside[at(0, 0)], NoColour);

    // Emptying the outside reaches every empty cell outside, round the corner cell.
    const CarCells outside = filled(from.data(), 0, 0, White);
    EXPECT_EQ(outside[at(14, 14)], White);
    EXPECT_EQ(outside[at(8, 7)], White);
    EXPECT_EQ(outside[at(3, 3)], NoColour);
    EXPECT_EQ(filled(from.data(), 2, 2, Red), from) << "a fill with the cell's own value changes nothing";
}

}  // namespace
