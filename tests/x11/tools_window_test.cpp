// The editor's drawing tools in its real window, by the keys a user
// presses, the title naming them, and a car file dropped on the window as
// a file manager drops it.
#include <gtest/gtest.h>

#include <string>

#include "colours.h"
#include "desktop.h"
#include "pixworkspots.h"

namespace {

using namespace pixwork;

const std::string freshTitle = editor::freshTitle;

class ToolsWindow : public EditorOnDesktop {
protected:
    // A failed ASSERT leaves only this helper, not the calling test, so the checks after a failed
    // gesture still run.
    void run(const Gestures& aGestures) { ASSERT_TRUE(perform(aGestures)) << "xdotool failed"; }
    ::testing::AssertionResult shows(Spot aAt, int aColour) {
        // Holds the picture last looked at, so a failure can name the colour found there.
        RgbImage last;
        if (comesTo([&](const RgbImage& s) { return colourAt(s, aAt) == aColour; }, &last))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << aAt.x << ", " << aAt.y << ") shows "
                                             << colourAt(last, aAt) << ", not " << aColour;
    }
    bool titled(const std::string& aTitle) {
        return eventually([&] { return mySession->windowName(myPixwork.window) == aTitle; });
    }
};

TEST_F(ToolsWindow, TheKeysFlipTurnShiftMirrorFillAndPick) {
    ASSERT_TRUE(openEditor());
    run(gestures().click(swatch(Red)).click(cell(1, 2)));
    ASSERT_TRUE(shows(cell(1, 2), Red));

    // Across 15 columns a cell goes to 14 minus its own: column 1 to 13, and by the next key row 2
    // to 12.
    run(gestures().key("shift+h"));
    EXPECT_TRUE(shows(cell(13, 2), Red));
    EXPECT_TRUE(shows(cell(1, 2), LightGrey));
    run(gestures().key("shift+v"));
    EXPECT_TRUE(shows(cell(13, 12), Red));
    run(gestures().key("shift+r"));  // column 13, row 12 to column 2, row 13
    EXPECT_TRUE(shows(cell(2, 13), Red));
    // Column 2 goes to 3; row 13 goes to 14, then round to 0.
    run(gestures().key("shift+Right").key("shift+Down").key("shift+Down"));
    EXPECT_TRUE(shows(cell(3, 0), Red)) << "the shift down did not wrap round";
    // Takes back the last of the three shifts alone: row 0 returns to 14 while column 3 stays.
    run(gestures().key("ctrl+z"));
    EXPECT_TRUE(shows(cell(3, 14), Red)) << "one shift is one step";

    // With the mirror on, a click in column 5 also paints column 14 - 5 = 9.
    run(gestures().key("m").click(swatch(Blue)).click(cell(5, 5)));
    EXPECT_TRUE(shows(cell(9, 5), Blue));
    EXPECT_TRUE(titled(freshTitle + " * [mirror]"));
    // The second m ends the mirror, so the title names the fill alone. The fill spreads from the
    // corner through the empty cells and leaves the blue one.
    run(gestures().key("m").key("g").click(swatch(Yellow)).click(cell(0, 0)));
    EXPECT_TRUE(titled(freshTitle + " * [fill]"));
    EXPECT_TRUE(shows(cell(14, 7), Yellow));
    EXPECT_TRUE(shows(cell(5, 5), Blue));

    run(gestures().key("i").click(cell(5, 5)));
    EXPECT_TRUE(titled(freshTitle + " *")) << "a pick did not bring the pen back";
    // Yellow was the last swatch clicked, so blue here can only come from the pick.
    run(gestures().click(cell(7, 7)));
    EXPECT_TRUE(shows(cell(7, 7), Blue)) << "the picked colour does not paint";
}

TEST_F(ToolsWindow, ACarDroppedOnTheWindowOpensInPlaceOfTheNavigator) {
    std::string text = "CCar ";
    // Cells are stored row by row: 16 = 1 * 15 + 1 is column 1, row 1.
    for (int k = 0; k < cells * cells; ++k) text += std::to_string(k == 16 ? Magenta : -1) + " ";
    const std::string path = myFolder + "/tarmaq/my car.car";
    spit(path, text);
    ASSERT_TRUE(mySession->dropFile(myPixwork.window, path)) << "the window did not take the drop";
    EXPECT_TRUE(shows(cell(1, 1), Magenta));
    EXPECT_TRUE(titled("pixwork - tarmaq\\my car.car"));
    // The drop is itself a step to undo, which brings the empty drawing back.
    run(gestures().key("ctrl+z"));
    EXPECT_TRUE(shows(cell(1, 1), LightGrey));
}

}  // namespace
