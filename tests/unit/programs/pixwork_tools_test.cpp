// The editor's drawing tools by their keys, the whole program headless:
// the flips, the quarter turn and the shifts, each one undo step; the
// mirror, the fill and the colour picker, named in the title while on; and
// a car file dropped on the window.
#include <vector>

#include "bioskeys.h"
#include "cargrid.h"
#include "colours.h"
#include "editorpictures.h"
#include "pixworkflow.h"
#include "kit/testkeys.h"
#include "kit/testkit.h"

using editor::Script;
using editor::showsDrawing;
namespace at = editor::at;

namespace {

using Drawing = std::vector<int>;

const std::string fresh = editor::freshTitle;

std::string recorded(const std::string& aTitle) { return "title: " + aTitle + "\n"; }

Drawing drawingOf(const CarCells& aCells) { return Drawing(aCells.begin(), aCells.end()); }

// A key pressed with Shift held.
void shifted(Script& s, int aKey) { s.hold("shift").key(aKey).hold(""); }

// An L of red and a blue cell, which each flip, turn and shift moves.
Script startedWithAnL() {
    Script s;
    s.press(at::newCar);
    s.pick(Red);
    for (int j = 1; j <= 4; ++j) s.paint(1, j);
    s.paint(2, 4);
    s.pick(Blue);
    s.paint(0, 0);
    return s;
}

class PixworkTools : public PixworkFlow {};

TEST_F(PixworkTools, FlipsTheTurnAndShiftsAreEachOneStep) {
    Script s = startedWithAnL();
    const Drawing start = s.drawing;
    const struct Case {
        const char* what;
        int key;
        CarCells (*change)(const int*);
    } cases[] = {
        {"Shift+H", KeyShiftH, flippedLeftRight},
        {"Shift+V", KeyShiftV, flippedTopBottom},
        {"Shift+R", KeyShiftR, turnedClockwise},
        {"Shift+Right", KeyRight, [](const int* c) { return ::shifted(c, 1, 0); }},
        {"Shift+Left", KeyLeft, [](const int* c) { return ::shifted(c, -1, 0); }},
        {"Shift+Up", KeyUp, [](const int* c) { return ::shifted(c, 0, -1); }},
        {"Shift+Down", KeyDown, [](const int* c) { return ::shifted(c, 0, 1); }},
    };
    std::vector<Drawing> steps{start};
    for (const Case& c : cases) {
        shifted(s, c.key);
        steps.push_back(drawingOf(c.change(steps.back().data())));
        s.shot(std::string(c.what) + ".png");
    }
    // Without Shift the same keys change nothing.
    s.key(KeyH).key(KeyRight).key(KeyUp).shot("plain.png");
    for (size_t k = steps.size() - 1; k > 0; --k) s.key(KeyCtrlZ).shot("back" + std::to_string(k - 1) + ".png");
    run(s);

    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_TRUE(showsDrawing(shot(std::string(cases[k].what) + ".png"), steps[k + 1])) << cases[k].what;
    EXPECT_TRUE(showsDrawing(shot("plain.png"), steps.back()));
    for (size_t k = 0; k + 1 < steps.size(); ++k)
        EXPECT_TRUE(showsDrawing(shot("back" + std::to_string(k) + ".png"), steps[k])) << "back to step " << k;
}

TEST_F(PixworkTools, TheMirrorPaintsAndEmptiesEachCellsTwin) {
    Script s;
    s.press(at::newCar);
    s.pick(Green);
    s.key(KeyM).record("on.txt");
    s.paint(2, 3);
    s.paint(7, 5);  // the middle column is its own twin
    s.drag(1, {{0, 9}, {1, 9}, {2, 10}});
    s.erase(2, 3);
    for (int k = 0; k < editor::cells; ++k)
        if (s.drawing[k] != NoColour) s.drawing[k - k % 15 + 14 - k % 15] = s.drawing[k];
    s.drawing[3 * 15 + 12] = NoColour;
    const Drawing mirrored = s.drawing;
    s.shot("mirrored.png");
    s.key(KeyCtrlZ).shot("undone.png");  // the emptying, both cells of it
    s.key(KeyCtrlY);
    s.key(KeyM).record("off.txt");
    s.paint(4, 4);
    s.shot("single.png");
    run(s);

    EXPECT_EQ(slurp("on.txt"), recorded(fresh + " [mirror]"));
    EXPECT_TRUE(showsDrawing(shot("mirrored.png"), mirrored));
    Drawing undone = mirrored;
    undone[3 * 15 + 2] = undone[3 * 15 + 12] = Green;
    EXPECT_TRUE(showsDrawing(shot("undone.png"), undone));
    EXPECT_EQ(slurp("off.txt"), recorded(fresh + " *"));
    EXPECT_TRUE(showsDrawing(shot("single.png"), s.drawing));
}

TEST_F(PixworkTools, FillFillsTheJoinedCellsUntilBBringsThePenBack) {
    Script s = startedWithAnL();
    s.pick(Yellow);
    s.key(KeyG).record("fill.txt");
    s.press(editor::cell(1, 2));  // the red L
    CarCells cells = filled(s.drawing.data(), 1, 2, Yellow);
    s.press(editor::cell(10, 10));  // the empty rest
    cells = filled(cells.data(), 10, 10, Yellow);
    const Drawing both = drawingOf(cells);
    s.shot("both.png");
    s.press(editor::cell(0, 0), 2);  // the right button empties the blue cell
    const Drawing emptied = drawingOf(filled(cells.data(), 0, 0, NoColour));
    s.shot("emptied.png");
    s.key(KeyCtrlZ).key(KeyCtrlZ).key(KeyCtrlZ);
    s.drawing = drawingOf(carCells(s.drawing.data()));
    s.key(KeyM).record("mirror.txt");
    s.key(KeyB).record("pen.txt");
    s.key(KeyM);
    s.paint(5, 5);
    s.shot("pen.png");
    run(s);

    EXPECT_EQ(slurp("fill.txt"), recorded(fresh + " * [fill]"));
    EXPECT_TRUE(showsDrawing(shot("both.png"), both));
    EXPECT_TRUE(showsDrawing(shot("emptied.png"), emptied));
    EXPECT_EQ(slurp("mirror.txt"), recorded(fresh + " * [fill, mirror]"));
    EXPECT_EQ(slurp("pen.txt"), recorded(fresh + " * [mirror]"));
    EXPECT_TRUE(showsDrawing(shot("pen.png"), s.drawing)) << "three undos, back to the L, then a cell of the pen";
}

TEST_F(PixworkTools, APickTakesTheCellsColourMovesThePalettesMarkAndThePenIsBack) {
    Script s = startedWithAnL();
    s.pick(Green);
    s.key(KeyI).record("pick.txt");
    s.press(editor::cell(10, 10));  // an empty cell: nothing to take
    s.record("empty.txt");
    s.key(KeyI);
    s.press(editor::cell(1, 1));  // red
    s.record("picked.txt");
    s.shot("palette.png");
    const Drawing before = s.drawing;
    s.paint(9, 9);
    s.drawing[9 * 15 + 9] = Red;
    s.shot("painted.png");
    run(s);

    EXPECT_EQ(slurp("pick.txt"), recorded(fresh + " * [pick]"));
    EXPECT_EQ(slurp("empty.txt"), recorded(fresh + " *"));
    EXPECT_EQ(slurp("picked.txt"), recorded(fresh + " *"));
    const scenes::Picture palette = shot("palette.png");
    EXPECT_TRUE(showsDrawing(palette, before)) << "a pick changes no cell";
    EXPECT_TRUE(editor::swatchPressed(palette, Red));
    EXPECT_FALSE(editor::swatchPressed(palette, Green));
    EXPECT_TRUE(showsDrawing(shot("painted.png"), s.drawing));
}

// Where a key types into a file-name field it types there; with the
// navigator shown the keys change nothing.
TEST_F(PixworkTools, KeysTypeInAFileNameFieldAndDoNothingBesideTheNavigator) {
    makeFolder("tarmaq");
    Script s = startedWithAnL();
    const Drawing drawn = s.drawing;
    s.press(at::saveAs);
    s.press(at::field);
    s.key(KeyEnd);
    s.keys(KeyBackspace, 4);  // "car00.car" to "car00"
    s.key(KeyM).key(KeyG);
    shifted(s, KeyShiftH);
    s.type(".car");
    s.press(at::saveOrOpen);
    s.press(at::closeButton);
    s.key(KeyM).key(KeyI);
    shifted(s, KeyShiftR);
    s.record("navigator.txt");
    s.press(at::newCar);
    s.shot("kept.png");
    run(s);

    EXPECT_EQ(slurp("tarmaq/car00mgH.car"), editor::carText(drawn));
    EXPECT_EQ(slurp("navigator.txt"), recorded("pixwork - tarmaq\\car00mgH.car"));
    EXPECT_TRUE(showsDrawing(shot("kept.png"), drawn));
}

// A car file dropped on the window opens as one given on the command line
// does, in place of the navigator, as a step Ctrl+Z takes back; a file that
// is no car leaves the drawing and says so.
TEST_F(PixworkTools, ADroppedCarOpensAsAStepAndADroppedStrangerIsRefused) {
    makeFolder("tarmaq");
    Drawing file(editor::cells, NoColour);
    for (int k = 0; k < editor::cells; k += 3) file[k] = k % 16;
    spit("tarmaq/dropped car.car", editor::carText(file));
    spit("list.txt", "milk, eggs\n");
    Script s;
    // Each drop is taken at the poll of the step after it.
    s.drop(root + "/tarmaq/dropped car.car").move(5, 470);
    s.record("dropped.txt").shot("dropped.png");
    s.key(KeyCtrlZ).shot("undone.png");
    s.key(KeyCtrlY);
    s.drop(root + "/list.txt").move(5, 470);
    s.shot("refused.png");
    run(s);

    EXPECT_EQ(slurp("dropped.txt"), recorded("pixwork - tarmaq\\dropped car.car"));
    EXPECT_TRUE(showsDrawing(shot("dropped.png"), file));
    EXPECT_TRUE(showsDrawing(shot("undone.png"), Drawing(editor::cells, NoColour)));
    EXPECT_TRUE(showsDrawing(shot("refused.png"), file));
    EXPECT_TRUE(editor::showsMessage(root + "/refused.png", "Bad file format."));
}

}  // namespace
