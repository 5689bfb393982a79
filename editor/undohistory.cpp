/*
 * Snapshots sit in one row with myAt on the current one; undo and redo first record the drawing,
 * then move myAt and copy that grid out.
 */
#include "undohistory.h"

#include <algorithm>

namespace {

UndoHistory::Grid gridOf(const int* aCells) {
    UndoHistory::Grid grid;
    std::copy(aCells, aCells + CAR_CELLS, grid.begin());
    return grid;
}

}  // namespace

UndoHistory::UndoHistory(std::size_t aSteps) : mySteps(aSteps) {
    myKept.fill(-1);
    myGrids.push_back(myKept);
}

bool UndoHistory::record(const int* aCells) {
    const Grid now = gridOf(aCells);
    if (now == myGrids[myAt]) return false;
    myGrids.erase(myGrids.begin() + std::ptrdiff_t(myAt) + 1, myGrids.end());
    myGrids.push_back(now);
    // One grid more than the steps: 100 steps lie between 101 grids.
    if (myGrids.size() > mySteps + 1) myGrids.pop_front();
    myAt = myGrids.size() - 1;
    return true;
}

bool UndoHistory::undo(int* aCells) {
    record(aCells);
    if (myAt == 0) return false;
    --myAt;
    std::copy(myGrids[myAt].begin(), myGrids[myAt].end(), aCells);
    return true;
}

bool UndoHistory::redo(int* aCells) {
    // A drawing edited since the last undo becomes a new step here, which erases the grids ahead,
    // so redo answers false.
    record(aCells);
    if (myAt + 1 == myGrids.size()) return false;
    ++myAt;
    std::copy(myGrids[myAt].begin(), myGrids[myAt].end(), aCells);
    return true;
}

void UndoHistory::kept(const int* aCells) { myKept = gridOf(aCells); }

bool UndoHistory::unsaved(const int* aCells) const { return gridOf(aCells) != myKept; }
