// The editor's undo history on its own: steps taken, walked back and
// forward, forgotten, and the drawing on file told from the one shown.
#include "undohistory.h"

#include <gtest/gtest.h>

namespace {

using Grid = UndoHistory::Grid;

Grid empty() {
    Grid g;
    g.fill(-1);
    return g;
}

// The empty grid with cell 0 holding aValue: a drawing for each value.
Grid withFirst(int aValue) {
    Grid g = empty();
    g[0] = aValue;
    return g;
}

TEST(UndoHistory, UndoAndRedoWalkTheStepsTakenAndStopAtTheirEnds) {
    UndoHistory h;
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(h.record(withFirst(v).data()));
    Grid now = withFirst(2);
    for (int v = 1; v >= 0; --v) {
        ASSERT_TRUE(h.undo(now.data()));
        EXPECT_EQ(now, withFirst(v));
    }
    ASSERT_TRUE(h.undo(now.data()));
    EXPECT_EQ(now, empty());
    EXPECT_FALSE(h.undo(now.data()));  // before the first step
    EXPECT_EQ(now, empty());
    for (int v = 0; v < 3; ++v) {
        ASSERT_TRUE(h.redo(now.data()));
        EXPECT_EQ(now, withFirst(v));
    }
    EXPECT_FALSE(h.redo(now.data()));
    EXPECT_EQ(now, withFirst(2));
}

TEST(UndoHistory, TheSameDrawingAgainIsNoStep) {
    UndoHistory h;
    EXPECT_FALSE(h.record(empty().data()));
    EXPECT_TRUE(h.record(withFirst(5).data()));
    EXPECT_FALSE(h.record(withFirst(5).data()));
    Grid now = withFirst(5);
    ASSERT_TRUE(h.undo(now.data()));
    EXPECT_EQ(now, empty());
    EXPECT_FALSE(h.undo(now.data()));
}

// A change made since the last step, not yet taken, is the step an undo
// takes back; after it there is nothing to redo.
TEST(UndoHistory, AChangeNotYetTakenIsUndoneAsAStep) {
    UndoHistory h;
    h.record(withFirst(1).data());
    Grid now = withFirst(2);
    ASSERT_TRUE(h.undo(now.data()));
    EXPECT_EQ(now, withFirst(1));
    ASSERT_TRUE(h.redo(now.data()));
    EXPECT_EQ(now, withFirst(2));

    Grid pending = withFirst(3);
    EXPECT_FALSE(h.redo(pending.data()));
    EXPECT_EQ(pending, withFirst(3));
}

TEST(UndoHistory, ANewChangeForgetsWhatWasUndone) {
    UndoHistory h;
    h.record(withFirst(1).data());
    h.record(withFirst(2).data());
    Grid now = withFirst(2);
    h.undo(now.data());
    EXPECT_TRUE(h.record(withFirst(7).data()));
    now = withFirst(7);
    EXPECT_FALSE(h.redo(now.data()));
    ASSERT_TRUE(h.undo(now.data()));
    EXPECT_EQ(now, withFirst(1));
}

TEST(UndoHistory, KeepsTheLastHundredStepsAndForgetsTheOldest) {
    struct Case { int steps; Grid oldest; } cases[] = {
        {100, empty()},        // all of them, back to the start
        {101, withFirst(0)},   // the first step's drawing is as far as it goes
        {250, withFirst(149)},
    };
    for (const Case& c : cases) {
        UndoHistory h;
        for (int v = 0; v < c.steps; ++v) h.record(withFirst(v).data());
        Grid now = withFirst(c.steps - 1);
        int undone = 0;
        while (h.undo(now.data())) ++undone;
        EXPECT_EQ(undone, 100) << c.steps << " steps";
        EXPECT_EQ(now, c.oldest) << c.steps << " steps";
    }
    UndoHistory small(3);
    for (int v = 0; v < 10; ++v) small.record(withFirst(v).data());
    Grid now = withFirst(9);
    int undone = 0;
    while (small.undo(now.data())) ++undone;
    EXPECT_EQ(undone, 3);
}

TEST(UndoHistory, UnsavedIsAnyDrawingButTheOneLastKept) {
    UndoHistory h;
    EXPECT_FALSE(h.unsaved(empty().data()));  // the start counts as kept
    h.record(withFirst(4).data());
    EXPECT_TRUE(h.unsaved(withFirst(4).data()));
    h.kept(withFirst(4).data());
    EXPECT_FALSE(h.unsaved(withFirst(4).data()));
    EXPECT_TRUE(h.unsaved(empty().data()));
    // Walking back past the save and forward to it again.
    Grid now = withFirst(4);
    h.undo(now.data());
    EXPECT_TRUE(h.unsaved(now.data()));
    h.redo(now.data());
    EXPECT_FALSE(h.unsaved(now.data()));
    // Values a file may hold beside the palette's count as any other.
    h.kept(withFirst(16).data());
    EXPECT_TRUE(h.unsaved(withFirst(-5).data()));
    EXPECT_FALSE(h.unsaved(withFirst(16).data()));
}

}  // namespace
