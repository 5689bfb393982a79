// What the tests of the car file module share: a drawing's cells, and the
// module's results by name in messages.
#pragma once
#include <array>
#include <ostream>

#include "carfile.h"

using Cells = std::array<int, CAR_CELLS>;

inline const char* nameOf(CarResult aResult) {
    switch (aResult) {
    case CarResult::Ok: return "Ok";
    case CarResult::CantOpen: return "CantOpen";
    case CarResult::BadFormat: return "BadFormat";
    case CarResult::CantSave: return "CantSave";
    }
    return "?";
}

inline void PrintTo(CarResult aResult, std::ostream* aOut) { *aOut << nameOf(aResult); }

inline Cells filled(int aValue) {
    Cells cells;
    cells.fill(aValue);
    return cells;
}
