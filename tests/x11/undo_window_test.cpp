// Undo and redo in the editor's real window, by the keys a user presses,
// the title that names the car, and the question the window's close
// button asks, in the system's message box, while the drawing is unsaved.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "colours.h"
#include "desktop.h"
#include "pixworkspots.h"

namespace {

using namespace pixwork;

struct Painted {
    Spot at;
    int colour;
};

// Whether the shot shows each cell in its colour, preview pixel included.
bool shows(const RgbImage& aShot, const std::vector<Painted>& aCells) {
    for (const Painted& p : aCells)
        if (colourAt(aShot, p.at) != p.colour) return false;
    return true;
}

Painted red(int i, int j) { return {cell(i, j), Red}; }
Painted empty(int i, int j) { return {cell(i, j), LightGrey}; }

const std::string freshTitle = editor::freshTitle;

class UndoWindow : public EditorOnDesktop {
protected:
    void run(const Gestures& aGestures) { ASSERT_TRUE(perform(aGestures)) << "xdotool failed"; }
    ::testing::AssertionResult showsCells(const std::vector<Painted>& aCells) {
        if (comesTo([&](const RgbImage& s) { return shows(s, aCells); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the cells did not come to show";
    }
    bool titled(const std::string& aTitle) {
        return eventually([&] { return mySession->windowName(myPixwork.window) == aTitle; });
    }
    // The window on the screen beside the editor's own: the message box.
    std::string otherWindow() {
        std::string found;
        eventually([&] {
            for (const std::string& id : mySession->shownWindows())
                if (id != myPixwork.window) found = id;
            return !found.empty();
        });
        return found;
    }
    // The close button's message box, answered by the key aKey.
    ::testing::AssertionResult answerBox(const std::string& aKey, std::string* aText = nullptr) {
        const std::string box = otherWindow();
        if (box.empty()) return ::testing::AssertionFailure() << "no message box came";
        if (aText) *aText = mySession->windowName(box);
        mySession->focus(box);
        mySession->key({aKey});
        if (!eventually([&] { return !mySession->isVisible(box); }))
            return ::testing::AssertionFailure() << "the box stayed after " << aKey;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(UndoWindow, PaintUndoRedoADragInOneStepAndClearUndone) {
    ASSERT_TRUE(openEditor());
    EXPECT_TRUE(titled(freshTitle));

    run(gestures().click(swatch(Red)).click(cell(1, 1)));
    ASSERT_TRUE(showsCells({red(1, 1)}));
    EXPECT_TRUE(titled(freshTitle + " *"));
    run(gestures().key("ctrl+z"));
    EXPECT_TRUE(showsCells({empty(1, 1), {previewPixel(1, 1), LightGrey}}));
    EXPECT_TRUE(titled(freshTitle));
    run(gestures().key("ctrl+y"));
    EXPECT_TRUE(showsCells({red(1, 1), {previewPixel(1, 1), Red}}));

    // A drag, press to release, is one step: each cell waits for its
    // picture, as a hand is slower than the program's polls.
    run(gestures().move(cell(3, 4)).press(1));
    for (int i = 4; i <= 7; ++i) {
        run(gestures().move(cell(i, 4)));
        ASSERT_TRUE(showsCells({red(i, 4)})) << "the drag did not paint cell " << i;
    }
    run(gestures().release(1));
    run(gestures().key("ctrl+z"));
    EXPECT_TRUE(showsCells({red(1, 1), empty(4, 4), empty(5, 4), empty(6, 4), empty(7, 4)}));
    run(gestures().key("ctrl+shift+z"));
    EXPECT_TRUE(showsCells({red(1, 1), red(4, 4), red(7, 4)}));

    run(gestures().click(clear));
    EXPECT_TRUE(showsCells({empty(1, 1), empty(4, 4)}));
    run(gestures().key("ctrl+z"));
    EXPECT_TRUE(showsCells({red(1, 1), red(4, 4), red(7, 4)}));
    run(gestures().key("F9"));
    ASSERT_TRUE(myPixwork.program->waitExit(5000)) << "F9 did not end the editor";
    EXPECT_EQ(myPixwork.program->exitStatus(), 0);
}

// Untouched, the window closes at once; with a cell painted it asks, stays
// on a no and closes on a yes.
TEST_F(UndoWindow, TheCloseButtonAsksOnlyWhileTheDrawingIsNotSaved) {
    ASSERT_TRUE(openEditor());
    run(gestures().click(swatch(Red)).click(cell(2, 2)));
    ASSERT_TRUE(showsCells({red(2, 2)}));
    mySession->closeWindow(myPixwork.window);
    std::string boxTitle;
    ASSERT_TRUE(answerBox("Escape", &boxTitle));
    EXPECT_EQ(boxTitle, freshTitle + " *");
    EXPECT_FALSE(myPixwork.program->waitExit(300)) << "closed after a no";
    mySession->focus(myPixwork.window);
    EXPECT_TRUE(showsCells({red(2, 2)})) << "the drawing went after a no";

    mySession->closeWindow(myPixwork.window);
    ASSERT_TRUE(answerBox("Return"));
    ASSERT_TRUE(myPixwork.program->waitExit(5000)) << "a yes did not close the window";
    EXPECT_EQ(myPixwork.program->exitStatus(), 0);
}

// A close button clicked three times asks once: the later clicks take the
// answer of the question they came during.
TEST_F(UndoWindow, ClosesAskedForWhileTheQuestionShowsTakeItsAnswer) {
    ASSERT_TRUE(openEditor());
    run(gestures().click(swatch(Red)).click(cell(2, 2)));
    ASSERT_TRUE(showsCells({red(2, 2)}));
    for (const char* answer : {"Escape", "Return"}) {
        SCOPED_TRACE(answer);
        for (int click = 0; click < 3; ++click) mySession->closeWindow(myPixwork.window);
        ASSERT_TRUE(answerBox(answer));
        usleep(500 * 1000);
        EXPECT_EQ(mySession->shownWindows().size(), std::string(answer) == "Escape" ? 1u : 0u)
            << "another question came";
    }
    ASSERT_TRUE(myPixwork.program->waitExit(5000)) << "a yes did not close the window";
    EXPECT_EQ(myPixwork.program->exitStatus(), 0);
}

TEST_F(UndoWindow, AnUntouchedOrUndoneDrawingClosesAtOnce) {
    ASSERT_TRUE(openEditor());
    run(gestures().click(swatch(Red)).click(cell(2, 2)).key("ctrl+z"));
    ASSERT_TRUE(showsCells({empty(2, 2)}));
    ASSERT_TRUE(titled(freshTitle));
    mySession->closeWindow(myPixwork.window);
    ASSERT_TRUE(myPixwork.program->waitExit(5000)) << "the window asked, or did not close";
    EXPECT_EQ(myPixwork.program->exitStatus(), 0);
}

// The system ends the editor at once (a logout, a shutdown, kill): the
// unsaved drawing is kept in the user's own folder for it, the editor ends
// within a second, and its next start tells where the drawing is, which
// opens as any car.
class SuddenEnd : public UndoWindow {
protected:
    // The car file of an empty drawing with the one cell painted.
    static std::string carWith(int aI, int aJ, int aColour) {
        std::string text = "CCar ";
        for (int k = 0; k < cells * cells; ++k) text += (k == aJ * cells + aI ? std::to_string(aColour) : "-1") + " ";
        return text;
    }
    void SetUp() override {
        char state[] = "/tmp/window_state.XXXXXX";
        ASSERT_NE(mkdtemp(state), nullptr);
        myState = state;
        setenv("XDG_STATE_HOME", state, 1);
        UndoWindow::SetUp();
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        std::filesystem::remove_all(myState);
        UndoWindow::TearDown();
    }
    std::string myState;
};

TEST_F(SuddenEnd, KeepsTheUnsavedDrawingAndTheNextStartTellsWhere) {
    ASSERT_TRUE(openEditor());
    run(gestures().click(swatch(Red)).click(cell(2, 2)));
    ASSERT_TRUE(showsCells({red(2, 2)}));
    myPixwork.program->signal(SIGTERM);
    ASSERT_TRUE(myPixwork.program->waitExit(1000)) << "the editor did not end within a second";
    const std::string kept = myState + "/pixwork/car00.car";
    EXPECT_EQ(slurp(kept), carWith(2, 2, Red));
    EXPECT_EQ(std::filesystem::status(myState + "/pixwork").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(myFolder + "/tarmaq")) << "kept in the folder worked in";

    // The next start, in the window's title; the drawing opens by its name.
    Started next = startOnDesktop(*mySession, {PIXWORK_PATH}, myFolder);
    ASSERT_FALSE(next.window.empty());
    EXPECT_TRUE(eventually([&] {
        return mySession->windowName(next.window) == freshTitle + " - an unsaved drawing was kept in " + kept;
    })) << mySession->windowName(next.window);
    ASSERT_TRUE(perform(Gestures(next.window).key("F9")));
    ASSERT_TRUE(next.program->waitExit(5000));
    // Started there, as a file manager would start it on the file.
    Started opened = startOnDesktop(*mySession, {PIXWORK_PATH, kept}, myState + "/pixwork");
    ASSERT_FALSE(opened.window.empty());
    EXPECT_TRUE(Desktop::comesTo(opened.window, myState + "/pixwork",
                                 [&](const RgbImage& s) { return shows(s, {red(2, 2)}); }));
    ASSERT_TRUE(perform(Gestures(opened.window).key("F9")));
    ASSERT_TRUE(opened.program->waitExit(5000));
}

// Even while the close question waits for an answer nobody gives.
TEST_F(SuddenEnd, KeepsTheDrawingWhileTheCloseQuestionWaits) {
    ASSERT_TRUE(openEditor());
    run(gestures().click(swatch(Blue)).click(cell(1, 1)));
    ASSERT_TRUE(showsCells({{cell(1, 1), Blue}}));
    mySession->closeWindow(myPixwork.window);
    ASSERT_FALSE(otherWindow().empty()) << "no question came";
    myPixwork.program->signal(SIGHUP);
    ASSERT_TRUE(myPixwork.program->waitExit(1000)) << "the editor did not end within a second";
    EXPECT_EQ(slurp(myState + "/pixwork/car00.car"), carWith(1, 1, Blue));
}

}  // namespace
