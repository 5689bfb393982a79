// Taking the editor's changes back and doing them again, the title that
// names the car, and the question the window's close asks while the
// drawing is not saved: the whole program, headless.
#include "bioskeys.h"
#include "colours.h"
#include "editorpictures.h"
#include "pixworkflow.h"
#include "kit/testkit.h"

using editor::Script;
using editor::showsDrawing;
namespace at = editor::at;

namespace {

using Drawing = std::vector<int>;

const std::string unsavedQuestion = "The drawing is not saved. Close anyway?";

// The record file of the script's "record" step, for a title and questions.
std::string recorded(const std::string& aTitle, const std::vector<std::string>& aAsked = {}) {
    std::string text = "title: " + aTitle + "\n";
    for (const std::string& q : aAsked) text += "asked: " + q + "\n";
    return text;
}

Drawing sampleFile() {
    Drawing cells(editor::cells, NoColour);
    for (int k = 0; k < editor::cells; k += 4) cells[k] = k % 16;
    return cells;
}

class PixworkUndo : public PixworkFlow {
protected:
    // The shots name0.png ... of the script show aDrawings, one for one.
    void expectShots(const std::string& aName, const std::vector<Drawing>& aDrawings) {
        for (size_t k = 0; k < aDrawings.size(); ++k)
            EXPECT_TRUE(showsDrawing(shot(aName + std::to_string(k) + ".png"), aDrawings[k])) << aName << k;
    }
};

// Every kind of step, walked back to the start and forward again: a click's
// cell, a drag as a whole, the right button's, Clear and an opened file.
TEST_F(PixworkUndo, UndoAndRedoWalkEveryKindOfStepBackAndForth) {
    makeFolder("tarmaq");
    const Drawing file = sampleFile();
    spit("tarmaq/car00.car", editor::carText(file));
    Script s;
    s.press(at::newCar);
    std::vector<Drawing> steps{s.drawing};
    s.pick(Red);
    s.paint(1, 1);
    steps.push_back(s.drawing);
    s.paint(2, 2);
    steps.push_back(s.drawing);
    s.pick(Yellow);
    s.drag(1, {{0, 5}, {1, 5}, {2, 5}, {3, 6}, {4, 6}});
    steps.push_back(s.drawing);
    s.erase(1, 1);
    steps.push_back(s.drawing);
    s.clearAll();
    steps.push_back(s.drawing);
    s.press(at::openFile);
    s.press(at::saveOrOpen);
    steps.push_back(file);

    const int last = int(steps.size()) - 1;
    for (int k = last - 1; k >= 0; --k) s.key(KeyCtrlZ).shot("back" + std::to_string(k) + ".png");
    s.key(KeyCtrlZ).shot("beyond.png");  // nothing before the start
    for (int k = 1; k <= last; ++k) {
        // Ctrl+Shift+Z redoes as Ctrl+Y does.
        if (k == 2) s.hold("shift ctrl").key(KeyCtrlZ).hold("");
        else s.key(KeyCtrlY);
        s.shot("forth" + std::to_string(k) + ".png");
    }
    s.key(KeyCtrlY).shot("past.png");
    run(s);

    for (int k = last - 1; k >= 0; --k)
        EXPECT_TRUE(showsDrawing(shot("back" + std::to_string(k) + ".png"), steps[k])) << "back to step " << k;
    EXPECT_TRUE(showsDrawing(shot("beyond.png"), steps[0]));
    for (int k = 1; k <= last; ++k)
        EXPECT_TRUE(showsDrawing(shot("forth" + std::to_string(k) + ".png"), steps[k])) << "forth to step " << k;
    EXPECT_TRUE(showsDrawing(shot("past.png"), steps[last]));
}

TEST_F(PixworkUndo, ANewChangeForgetsWhatWasUndone) {
    Script s;
    s.press(at::newCar);
    s.pick(Green);
    s.paint(0, 0);
    const Drawing first = s.drawing;
    s.paint(1, 0);
    s.key(KeyCtrlZ);
    s.drawing = first;
    s.paint(2, 0);
    const Drawing changed = s.drawing;
    s.key(KeyCtrlY).shot("redo.png");  // nothing left to redo
    s.key(KeyCtrlZ).shot("undo.png");
    run(s);

    EXPECT_TRUE(showsDrawing(shot("redo.png"), changed));
    EXPECT_TRUE(showsDrawing(shot("undo.png"), first));
}

// A drag that leaves the mask and is let go elsewhere is still one step,
// and so is a hundred and first click's worth of history kept.
TEST_F(PixworkUndo, ADragLetGoOffTheMaskIsOneStepAndAHundredStepsAreKept) {
    Script s;
    s.press(at::newCar);
    s.pick(Blue);
    std::vector<Drawing> steps{s.drawing};
    for (int k = 0; k < 99; ++k) {
        s.paint(k % editor::columns, k / editor::columns);
        steps.push_back(s.drawing);
    }
    const Spot from = editor::cell(0, 14), to = editor::cell(5, 14);
    s.move(from.x, from.y).buttons(1);
    for (int i = 1; i <= 5; ++i) s.move(editor::cell(i, 14).x, to.y);
    s.move(at::clear.x, at::clear.y + 40).buttons(0);  // below the editor window
    for (int i = 1; i <= 5; ++i) s.drawing[14 * editor::columns + i] = Blue;
    steps.push_back(s.drawing);
    s.shot("dragged.png");
    s.key(KeyCtrlZ).shot("one.png");
    s.keys(KeyCtrlZ, 99);
    s.shot("all.png");
    run(s);

    EXPECT_TRUE(showsDrawing(shot("dragged.png"), steps[100]));
    EXPECT_TRUE(showsDrawing(shot("one.png"), steps[99]));
    EXPECT_TRUE(showsDrawing(shot("all.png"), steps[0]));
}

// In a file-name field the keys type their character, as every Ctrl
// combination does there; the drawing stays. Elsewhere, with the side
// window gone, they undo again.
TEST_F(PixworkUndo, InAFileNameFieldTheKeysTypeAndTheDrawingStays) {
    makeFolder("tarmaq");
    Script s;
    s.press(at::newCar);
    s.pick(Cyan);
    s.paint(4, 4);
    const Drawing painted = s.drawing;
    s.press(at::saveAs);
    s.press(at::field);
    s.key(KeyHome).shot("before.png");
    s.key(KeyCtrlZ).key(KeyCtrlY).shot("typed.png");
    s.keys(KeyBackspace, 2);
    s.press(at::saveOrOpen);
    s.shot("saved.png");
    s.key(KeyCtrlZ).shot("undone.png");
    run(s);

    const Area field = area(layout::nameField.in(layout::saver));
    EXPECT_FALSE(editor::sameIn(shot("before.png"), shot("typed.png"), field));
    EXPECT_TRUE(showsDrawing(shot("typed.png"), painted));
    EXPECT_EQ(slurp("tarmaq/car00.car"), editor::carText(painted));
    EXPECT_TRUE(showsDrawing(shot("undone.png"), Drawing(editor::cells, NoColour)));
}

TEST_F(PixworkUndo, TheKeysChangeNothingWhileTheNavigatorIsShown) {
    Script s;
    s.press(at::newCar);
    s.pick(Brown);
    s.paint(6, 6);
    s.press(at::closeButton);
    s.key(KeyCtrlZ);
    s.press(at::newCar);
    s.shot("kept.png");
    run(s);

    EXPECT_TRUE(showsDrawing(shot("kept.png"), s.drawing));
}

// The title names the car and marks a drawing that differs from the file;
// the window's close asks only then, and stays on a no.
TEST_F(PixworkUndo, TheTitleMarksUnsavedWorkAndOnlyThenTheCloseAsks) {
    makeFolder("tarmaq");
    Script s;
    s.record("start.txt");
    s.press(at::newCar);
    s.pick(Red);
    s.paint(3, 3);
    s.record("painted.txt");
    s.key(KeyCtrlZ).record("undone.txt");
    s.key(KeyCtrlY);
    s.closeWindow(false).record("asked.txt");
    s.shot("stayed.png");
    s.press(at::saveAs);
    s.name("tarmaq\\mine.car");
    s.press(at::saveOrOpen);
    s.record("saved.txt");
    // Nothing to lose: it closes at once, before the pointer's next move.
    s.closeWindow(false).move(5, 470);
    run(s, {}, {"HEADLESS_CLOSING_PRESSES=0"});

    const std::string name = "pixwork - tarmaq\\car00.car";
    EXPECT_EQ(slurp("start.txt"), recorded(name));
    EXPECT_EQ(slurp("painted.txt"), recorded(name + " *"));
    EXPECT_EQ(slurp("undone.txt"), recorded(name));
    EXPECT_EQ(slurp("asked.txt"), recorded(name + " *", {unsavedQuestion}));
    EXPECT_TRUE(showsDrawing(shot("stayed.png"), s.drawing));
    EXPECT_EQ(slurp("saved.txt"), recorded("pixwork - tarmaq\\mine.car", {unsavedQuestion}));
    EXPECT_EQ(slurp("tarmaq/mine.car"), editor::carText(s.drawing));
}

TEST_F(PixworkUndo, AYesClosesOverUnsavedWorkAndF9NeverAsks) {
    const struct Case {
        const char* what;
        bool byCloseButton;
    } cases[] = {{"the close button, answered yes", true}, {"F9", false}};
    for (const Case& c : cases) {
        Script s;
        s.press(at::newCar);
        s.paint(8, 8);
        if (c.byCloseButton) s.closeWindow(true);
        else s.key(KeyF9);
        // Not reached: the program ends before the next press.
        s.press(at::clear);
        s.record("never.txt");
        run(s, {}, {"HEADLESS_CLOSING_PRESSES=0"});
        EXPECT_FALSE(exists("never.txt")) << c.what;
    }
}

// A car brought on the command line is a step of its own, and the title
// names it; an opened file renames the title.
TEST_F(PixworkUndo, AGivenCarIsAStepAndTheTitleNamesTheFileOpened) {
    makeFolder("tarmaq");
    const Drawing file = sampleFile();
    spit("tarmaq/given.car", editor::carText(file));
    spit("tarmaq/other.car", editor::carText(Drawing(editor::cells, Green)));
    Script s;
    s.record("given.txt").shot("given.png");
    s.key(KeyCtrlZ).record("undone.txt").shot("undone.png");
    s.key(KeyCtrlY);
    s.press(at::openFile);
    s.name("tarmaq\\other.car");
    s.press(at::saveOrOpen);
    s.record("other.txt");
    s.key(KeyCtrlZ).shot("back.png");
    run(s, {"tarmaq/given.car"});

    EXPECT_EQ(slurp("given.txt"), recorded("pixwork - tarmaq\\given.car"));
    EXPECT_TRUE(showsDrawing(shot("given.png"), file));
    EXPECT_EQ(slurp("undone.txt"), recorded("pixwork - tarmaq\\given.car *"));
    EXPECT_TRUE(showsDrawing(shot("undone.png"), Drawing(editor::cells, NoColour)));
    EXPECT_EQ(slurp("other.txt"), recorded("pixwork - tarmaq\\other.car"));
    EXPECT_TRUE(showsDrawing(shot("back.png"), file));
}

}  // namespace
