#include "cargrid.h"

#include <algorithm>
#include <vector>

namespace {

int at(int aI, int aJ) { return aJ * CAR_SIDE + aI; }

// The number in 0 .. CAR_SIDE - 1 that aN is, counted round the side.
int wrapped(int aN) { return (aN % CAR_SIDE + CAR_SIDE) % CAR_SIDE; }

// The cells with the cell of column i, row j moved to aTo(i, j).
template <typename Place>
CarCells moved(const int* aCells, Place aTo) {
    CarCells out;
    for (int j = 0; j < CAR_SIDE; ++j)
        for (int i = 0; i < CAR_SIDE; ++i) out[aTo(i, j)] = aCells[at(i, j)];
    return out;
}

}  // namespace

CarCells carCells(const int* aCells) {
    CarCells cells;
    std::copy(aCells, aCells + CAR_CELLS, cells.begin());
    return cells;
}

CarCells flippedLeftRight(const int* aCells) {
    return moved(aCells, [](int i, int j) { return at(mirrorColumn(i), j); });
}

CarCells flippedTopBottom(const int* aCells) {
    return moved(aCells, [](int i, int j) { return at(i, CAR_SIDE - 1 - j); });
}

CarCells turnedClockwise(const int* aCells) {
    return moved(aCells, [](int i, int j) { return at(CAR_SIDE - 1 - j, i); });
}

CarCells shifted(const int* aCells, int aRight, int aDown) {
    return moved(aCells, [=](int i, int j) { return at(wrapped(i + aRight), wrapped(j + aDown)); });
}

CarCells filled(const int* aCells, int aI, int aJ, int aValue) {
    CarCells out = carCells(aCells);
    const int old = out[at(aI, aJ)];
    if (old == aValue) return out;
    // Cells are changed as they are found, so none is found twice.
    std::vector<int> found{at(aI, aJ)};
    out[found.back()] = aValue;
    while (!found.empty()) {
        const int k = found.back();
        found.pop_back();
        const int i = k % CAR_SIDE, j = k / CAR_SIDE;
        const int sides[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
        for (const auto& s : sides) {
            if (s[0] < 0 || s[0] >= CAR_SIDE || s[1] < 0 || s[1] >= CAR_SIDE) continue;
            int& side = out[at(s[0], s[1])];
            if (side != old) continue;
            side = aValue;
            found.push_back(at(s[0], s[1]));
        }
    }
    return out;
}
