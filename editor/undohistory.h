// The changes made to a drawing, kept so that they can be taken back and
// done again, and the drawing as it was last opened, saved or started, so
// that a close can tell whether it would lose work. Whole grids are kept,
// in memory only, for the run of the editor.
#pragma once
#include <array>
#include <cstddef>
#include <deque>

#include "carfile.h"

class UndoHistory {
public:
    using Grid = std::array<int, CAR_CELLS>;

    // A history of an empty drawing, which is also the one on file, that
    // keeps the last aSteps steps.
    explicit UndoHistory(std::size_t aSteps = 100);

    // Takes the drawing as it is now: a step of its own when it differs from
    // the last one taken, which forgets the steps undone before it and, past
    // aSteps, the oldest. Answers whether it made a step.
    bool record(const int* aCells);
    // aCells, the drawing as it is now, goes one step back (what is not yet
    // taken counts as a step) or forward. False, with aCells as they were,
    // when there is no step to go.
    bool undo(int* aCells);
    bool redo(int* aCells);
    // The drawing aCells is the one on file now: opened or saved.
    void kept(const int* aCells);
    // Whether aCells differs from the drawing last opened, saved or started.
    bool unsaved(const int* aCells) const;

private:
    std::deque<Grid> myGrids;  // oldest first; the last one taken at myAt
    std::size_t myAt = 0;
    std::size_t mySteps;
    Grid myKept;
};
