// The sprite editor in a real window, worked with the pointer and the keys
// as a user would: drawing, saving under a typed name, the messages of a
// bad file, and the drawing kept while the editor is closed.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "colours.h"
#include "graphics.h"
#include "desktop.h"
#include "pixworkspots.h"

namespace {

using namespace pixwork;

using Grid = std::array<int, cells * cells>;  // row-major, -1 for an empty cell

std::string carFile(const Grid& aGrid) {
    std::string text = "CCar ";
    for (int value : aGrid) text += std::to_string(value) + " ";
    return text;
}

// Where the shot differs from the drawing, cell by cell and in the preview;
// empty when it shows the drawing. An empty cell's preview pixel is the one
// of the fresh editor.
std::string differences(const RgbImage& aShot, const Grid& aGrid, const RgbImage& aFresh) {
    std::string found;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int value = aGrid[j * cells + i];
            const int face = value == -1 ? LightGrey : value;
            const int dot = value == -1 ? colourAt(aFresh, previewPixel(i, j)) : value;
            const std::string where = "(" + std::to_string(i) + "," + std::to_string(j) + ")";
            if (colourAt(aShot, cell(i, j)) != face)
                found += " cell" + where + "=" + std::to_string(colourAt(aShot, cell(i, j)));
            if (colourAt(aShot, previewPixel(i, j)) != dot)
                found += " preview" + where + "=" + std::to_string(colourAt(aShot, previewPixel(i, j)));
        }
    return found;
}

// Whether the message label shows exactly this text, as the toolkit writes
// it: black in the 8 x 8 font on the label's light grey.
bool labelShows(const RgbImage& aShot, const char* aText) {
    static bool ready = false;
    if (!ready) {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ready = true;
    }
    setviewport(0, 0, 639, 479, 1);
    setfillstyle(SOLID_FILL, LightGrey);
    bar(label.left, label.top, label.right, label.bottom);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(0);
    outtextxy(messageText.x, messageText.y, aText);
    for (int y = label.top; y <= label.bottom; ++y)
        for (int x = label.left; x <= label.right; ++x)
            if (colourAt(aShot, {x, y}) != int(getpixel(x, y))) return false;
    return true;
}

// Replaces what the name field of the save or open window holds: it takes
// keys once clicked, and typing inserts, so the old name is rubbed out first.
Gestures& retype(Gestures& aGestures, std::size_t aOldLength, const std::string& aName) {
    aGestures.click(nameField).key("End");
    for (std::size_t k = 0; k < aOldLength; ++k) aGestures.key("BackSpace");
    return aGestures.type(aName);
}

const std::string defaultName = "tarmaq\\car00.car";

class PixworkWindow : public EditorOnDesktop {
protected:
    void run(const Gestures& aGestures) { ASSERT_TRUE(perform(aGestures)) << "xdotool failed"; }

    bool navigatorShows() {
        // The navigator covers where the first swatch was, and the bottom
        // right of the grid is desktop again.
        return comesTo([](const RgbImage& s) {
            return colourAt(s, swatch(0)) != Black && colourAt(s, cell(14, 14)) == LightGrey;
        });
    }
};

TEST_F(PixworkWindow, PaintsByClicksAndADragSavesUnderATypedNameAndKeepsTheDrawingWhenClosed) {
    RgbImage fresh;
    ASSERT_TRUE(openEditor(&fresh));
    Grid empty;
    empty.fill(-1);
    ASSERT_EQ(differences(fresh, empty, fresh), "");

    run(gestures().click(swatch(4)).click(cell(0, 0)).click(cell(14, 0)).click(cell(7, 7)));
    // The press alone paints nothing; the cell is painted when the pointer
    // moves in it with the button held, and so is each cell it comes to.
    // Each step waits for its cell, as a hand is slower than the program's
    // polls: motion that queues up between two polls is one position.
    run(gestures().click(swatch(14)).move(cell(2, 10)).press(1));
    for (int i = 2; i <= 6; ++i) {
        const Spot step = i == 2 ? Spot{cell(2, 10).x + 4, cell(2, 10).y + 3} : cell(i, 10);
        run(gestures().move(step));
        EXPECT_TRUE(comesTo([&](const RgbImage& s) { return colourAt(s, cell(i, 10)) == Yellow; }))
            << "the drag did not paint cell " << i << " of row 10";
    }
    run(gestures().release(1));
    run(gestures().click(swatch(9)).click(cell(7, 7)).click(cell(0, 14)).click(cell(14, 14))
            .click(cell(14, 0), 3));  // the right button empties

    Grid drawing = empty;
    drawing[0 * cells + 0] = 4;
    drawing[7 * cells + 7] = 9;
    for (int i = 2; i <= 6; ++i) drawing[10 * cells + i] = 14;
    drawing[14 * cells + 0] = 9;
    drawing[14 * cells + 14] = 9;
    RgbImage shot;
    EXPECT_TRUE(comesTo([&](const RgbImage& s) { return differences(s, drawing, fresh).empty(); }, &shot))
        << "differs at" << differences(shot, drawing, fresh);

    Gestures save = gestures();
    save.click(saveAs);
    retype(save, defaultName.size(), "tarmaq\\mine.car").click(saveOrOpen);
    run(save);
    const std::string saved = myFolder + "/tarmaq/mine.car";
    EXPECT_TRUE(comesTo([&](const RgbImage& s) {
        return std::filesystem::exists(saved) && colourAt(s, saveWindowBar) == LightGrey;
    })) << "no file saved, or the save window stayed open";
    EXPECT_EQ(slurp(saved), carFile(drawing));
    EXPECT_FALSE(std::filesystem::exists(myFolder + "/tarmaq/car00.car"));

    // The close box hands over to the navigator; the next "New car" finds
    // the drawing as it was left.
    run(gestures().click(editorBox));
    EXPECT_TRUE(navigatorShows()) << "the navigator did not come back";
    RgbImage reopened;
    ASSERT_TRUE(openEditor(&reopened));
    EXPECT_TRUE(comesTo([&](const RgbImage& s) { return differences(s, drawing, fresh).empty(); }, &shot))
        << "differs at" << differences(shot, drawing, fresh);

    // "Clear" empties the grid; opening the saved file brings the drawing back.
    run(gestures().click(clear));
    EXPECT_TRUE(comesTo([&](const RgbImage& s) { return differences(s, empty, fresh).empty(); }));
    Gestures open = gestures();
    open.click(openFile);
    retype(open, defaultName.size(), "tarmaq\\mine.car").click(saveOrOpen);
    run(open);
    EXPECT_TRUE(comesTo([&](const RgbImage& s) {
        return differences(s, drawing, fresh).empty() && colourAt(s, saveWindowBar) == LightGrey;
    }, &shot)) << "differs at" << differences(shot, drawing, fresh);
}

TEST_F(PixworkWindow, ABadFileIsReportedAndTheNextMessageReplacesIt) {
    spit(myFolder + "/tarmaq/bad.car", "CBus 1 2 3\n");
    RgbImage fresh;
    ASSERT_TRUE(openEditor(&fresh));
    ASSERT_EQ(colourAt(fresh, messageBar), LightGrey) << "a message window before any message";

    Gestures open = gestures();
    open.click(openFile);
    retype(open, defaultName.size(), "tarmaq\\bad.car").click(saveOrOpen);
    run(open);
    RgbImage shot;
    EXPECT_TRUE(comesTo([](const RgbImage& s) {
        return colourAt(s, messageBar) != LightGrey && labelShows(s, "Bad file format.");
    }, &shot)) << "bar colour " << colourAt(shot, messageBar);

    // The open window stays for another try.
    Gestures again = gestures();
    retype(again, std::string("tarmaq\\bad.car").size(), "tarmaq\\none.car").click(saveOrOpen);
    run(again);
    EXPECT_TRUE(comesTo([](const RgbImage& s) {
        return colourAt(s, messageBar) != LightGrey && labelShows(s, "Can't open this file.");
    }));

    // "Ok", the open window's "Cancel", the editor's "Close", the navigator's "Exit".
    run(gestures().click({540, 310}));
    EXPECT_TRUE(comesTo([](const RgbImage& s) { return colourAt(s, messageBar) == LightGrey; }));
    run(gestures().click({540, 190}));
    EXPECT_TRUE(comesTo([](const RgbImage& s) { return colourAt(s, saveWindowBar) == LightGrey; }));
    // The failed opens left the drawing alone: the editor is still empty.
    Grid empty;
    empty.fill(-1);
    EXPECT_TRUE(comesTo([&](const RgbImage& s) { return differences(s, empty, fresh).empty(); }));
    run(gestures().click(closeButton));
    EXPECT_TRUE(navigatorShows()) << "the navigator did not come back";
    run(gestures().click({70, 285}));
    ASSERT_TRUE(myPixwork.program->waitExit(5000)) << "\"Exit\" did not end the editor";
    EXPECT_EQ(myPixwork.program->exitStatus(), 0);
}

// The editor started as a file manager starts it, with a car file: the
// window shows that car, or the message of a file that does not read.
class GivenCarOnDesktop : public Desktop {
protected:
    void SetUp() override {
        ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
        myFolder = newFolder();
        ASSERT_FALSE(myFolder.empty());
    }
    // Starts the editor on aFile (a path from the test's folder) and waits
    // for its window to show what aHolds wants.
    bool shows(const std::string& aFile, const std::function<bool(const RgbImage&)>& aHolds, RgbImage* aLast) {
        myPixwork = startOnDesktop(*mySession, {PIXWORK_PATH, myFolder + "/" + aFile}, myFolder);
        if (myPixwork.window.empty()) return false;
        return comesTo(myPixwork.window, myFolder, aHolds, aLast);
    }
    std::string myFolder;
    Started myPixwork;
};

TEST_F(GivenCarOnDesktop, TheWindowShowsTheCar) {
    Grid drawing;
    for (int k = 0; k < cells * cells; ++k) drawing[k] = k % 5 == 2 ? -1 : k % 16;
    spit(myFolder + "/mine.car", carFile(drawing));
    // Every cell and the preview pixel of each painted one; an empty cell's
    // preview pixel is whatever the preview has there.
    RgbImage shot;
    const bool held =
        shows("mine.car", [&](const RgbImage& s) { return differences(s, drawing, s).empty(); }, &shot);
    EXPECT_TRUE(held) << "differs at" << differences(shot, drawing, shot);
    EXPECT_EQ(colourAt(shot, messageBar), LightGrey) << "a message came";
    ASSERT_TRUE(perform(Gestures(myPixwork.window).key("F9")));
    ASSERT_TRUE(myPixwork.program->waitExit(5000));
    EXPECT_EQ(myPixwork.program->exitStatus(), 0);
}

TEST_F(GivenCarOnDesktop, ABadFileShowsTheMessage) {
    spit(myFolder + "/bad.car", "CBus 1 2 3\n");
    RgbImage shot;
    EXPECT_TRUE(shows("bad.car", [](const RgbImage& s) {
        return colourAt(s, messageBar) != LightGrey && labelShows(s, "Bad file format.");
    }, &shot)) << "bar colour " << colourAt(shot, messageBar);
    // The navigator, not the editor.
    EXPECT_NE(colourAt(shot, swatch(Red)), Red);
}

}  // namespace
