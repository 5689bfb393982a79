/*
 * Checks CPalitra, a strip of colour swatches that picks a colour when the left button is released
 * on it and then calls back. Mouse input goes through the control fixture, either as a played
 * script or as single hand-set queries, and results are read from the palette, from screen pixels
 * and from what the callback noted. Those notes are globals shared by the tests, so they have to
 * be reset before a test counts changes.
 */
#include "cpalitra.h"

#include "colours.h"
#include "controlkit.h"

namespace {

// The editor's palette: 16 swatches 18 pixels apart.
const CRect<int> strip(10, 30, 288, 20);
// 288 / 16 = 18 columns a swatch: the first is the gap, the other 17 are the swatch itself.
constexpr int pitch = 18;

int changes = 0;
int colourSeen = -1;
CPalitra* paletteSeen = nullptr;

void onChange(CPalitra* aPal) {
    ++changes;
    paletteSeen = aPal;
    // Read during the callback, which proves that the new colour is already stored when the
    // callback runs.
    colourSeen = aPal->getcolor();
}

// Swatch i's left and right pixel columns.
int left(int i) { return strip.x() + pitch * i + 1; }
// For swatch 5 the columns run from 10 + 90 + 1 = 101 to 10 + 90 + 17 = 117.
int right(int i) { return strip.x() + pitch * i + pitch - 1; }

}  // namespace

class PaletteTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        changes = 0;
        colourSeen = -1;
        paletteSeen = nullptr;
        pal = new CPalitra(strip, 16, onChange);
        // Connecting comes before drawing, because it gives the palette the surface it paints on.
        connect(pal);
        pal->draw();
    }
    void TearDown() override {
        // The fixture still owns the palette after connecting it, and deletes it before the base
        // fixture is torn down.
        delete pal;
        ControlTest::TearDown();
    }

    // Raised: light top-left corner, dark bottom-right; sunken the other way.
    bool raised(int i) { return pixel(left(i), 31) == White && pixel(right(i), 49) == Black; }
    bool sunken(int i) { return pixel(left(i), 31) == Black && pixel(right(i), 49) == White; }

    CPalitra* pal = nullptr;
};

TEST_F(PaletteTest, DrawShowsEverySwatchRaisedInItsColourInASunkenStrip) {
    EXPECT_EQ(pal->myColW, pitch);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(raised(i));
        // Inside its one-pixel edge a swatch is 15 columns wide and, from row 32 to 48 inclusive,
        // 17 rows high.
        EXPECT_EQ(countColour(i, left(i) + 1, 32, right(i) - 1, 48), 15 * 17);
        // Swatch 0 is left out, as the column to its left is the strip's own dark edge.
        if (i > 0) {
            EXPECT_EQ(pixel(left(i) - 1, 40), LightGrey) << "the gap shows the strip's face";
        }
    }
    EXPECT_EQ(pixel(10, 40), Black);   // the strip's dark left edge
    EXPECT_EQ(pixel(298, 40), White);  // and its light right edge
    EXPECT_EQ(pixel(100, 30), Black);
    EXPECT_EQ(pixel(100, 50), White);
}

TEST_F(PaletteTest, ClickOnASwatchPicksItOnTheRelease) {
    const int x = left(5) + 8;
    headless::Script s;
    // The press alone must change nothing but the click state; the colour and the callback wait
    // for the release.
    s.move(x, 40).buttons(1).then([&] {
        EXPECT_EQ(pal->getcolor(), 0);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(pal->myClickStat, 1);
    });
    s.buttons(0).then([&] {
        EXPECT_EQ(pal->getcolor(), 5);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(paletteSeen, pal);
        EXPECT_EQ(colourSeen, 5);
        EXPECT_TRUE(sunken(5));
        EXPECT_TRUE(raised(0));
        EXPECT_EQ(pixel(x, 40), Magenta);
    });
    s.click(left(9) + 3, 45);
    run(s, pal);
    EXPECT_EQ(pal->getcolor(), 9);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(raised(5)) << "the previous colour is raised again";
    EXPECT_TRUE(sunken(9));
}

TEST_F(PaletteTest, EveryPixelOfASwatchAndTheGapLeftOfItPickIt) {
    headless::Script s;
    int clicks = 0;
    for (int y : {31, 40, 49})
        for (int x = strip.x(); x < strip.x2(); ++x) {
            // x and y are captured by value because the script plays after both loops have ended;
            // the click count is shared by reference.
            s.click(x, y).then([&, x, y] {
                ++clicks;
                ASSERT_EQ(changes, clicks) << "at (" << x << ", " << y << ")";
                // Column 27 gives 17 / 18 = 0, while column 28, the gap before swatch 1, gives 18
                // / 18 = 1.
                ASSERT_EQ(pal->getcolor(), (x - strip.x()) / pitch) << "at (" << x << ", " << y << ")";
            });
        }
    run(s, pal);
    // Makes sure that the checks inside the script really ran, once for each column in three rows.
    EXPECT_EQ(clicks, 3 * 288);
}

TEST_F(PaletteTest, ClicksThatPickNothing) {
    const int x = left(5) + 8;
    struct Case {
        const char* name;
        headless::Script script;
    } cases[] = {
        {"press on it, release outside", headless::Script().move(x, 40).buttons(1).move(x, 100).buttons(0)},
        {"press outside, release on it", headless::Script().move(x, 100).buttons(1).move(x, 40).buttons(0)},
        {"press, leave, come back, release",
         headless::Script().move(x, 40).buttons(1).move(x, 100).move(x, 40).buttons(0)},
        {"right click", headless::Script().click(x, 40, 2)},
        {"middle click", headless::Script().click(x, 40, 4)},
        {"both buttons", headless::Script().click(x, 40, 3)},
        {"on the right edge line", headless::Script().click(strip.x2(), 40)},
    };
    // The cases share one palette without a reset, so a press left pending by one could surface as
    // a pick in a later one.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.script, pal);
        EXPECT_EQ(pal->getcolor(), 0);
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(raised(5));
    }
}

TEST_F(PaletteTest, ReleaseInTheQueryThatMovesPicksNothing) {
    const CPoint<int> on(left(5) + 8, 40), along(left(6) + 8, 40), off(left(5) + 8, 100);
    // Brings the pointer onto the swatch first, so that the next query is a press without
    // movement.
    poll(pal, 0, on);
    poll(pal, 1, on);
    poll(pal, 0, off);  // released as it leaves the strip
    poll(pal, 0, on);
    poll(pal, 1, on);
    poll(pal, 0, along);  // released while moving along it
    EXPECT_EQ(pal->getcolor(), 0);
    EXPECT_EQ(changes, 0);
    poll(pal, 1, along);
    poll(pal, 0, along);
    EXPECT_EQ(pal->getcolor(), 6) << "the same queries without the movement pick";
}

TEST_F(PaletteTest, RedrawShowsAllRaisedAndKeepsTheColour) {
    run(headless::Script().click(left(7) + 1, 40), pal);
    ASSERT_TRUE(sunken(7));
    // draw() paints the picked swatch raised too, so afterwards the look no longer tells which
    // colour is current.
    pal->draw();
    EXPECT_TRUE(raised(7));
    EXPECT_EQ(pal->getcolor(), 7);
}

TEST_F(PaletteTest, PickingTheCurrentColourAgainRedrawsAndTellsAgain) {
    pal->newcolor(3);
    pal->newcolor(3);
    EXPECT_TRUE(sunken(3));
    EXPECT_EQ(changes, 2);
}

// Strips that do not divide evenly into their swatches.
using PaletteShape = ControlTest;

TEST_F(PaletteShape, NotAMultipleOfItsCountPicksNothingPastItsLastSwatch) {
    // 100 pixels for 16 colours: swatches 6 apart, the last ending at x 105.
    CPalitra pal(CRect<int>(10, 30, 100, 20), 16, onChange);
    connect(&pal);
    pal.draw();
    // Reset by hand, because this suite uses the plain control fixture, which does not touch the
    // counters.
    changes = 0;
    // 100 / 16 leaves a pitch of 6, and 16 * 6 = 96, so offsets 96 and 100 lie past the last
    // swatch while 95 / 6 = 15 still hits it.
    run(headless::Script().click(10 + 96, 40).click(10 + 100, 40), &pal);
    EXPECT_EQ(changes, 0);
    run(headless::Script().click(10 + 95, 40), &pal);
    EXPECT_EQ(pal.getcolor(), 15);
}

TEST_F(PaletteShape, SwatchesOfNoSizePickNothing) {
    // 10 / 16 is 0 in whole numbers, a pitch that no click position can be divided by.
    CPalitra pal(CRect<int>(10, 30, 10, 20), 16, onChange);
    connect(&pal);
    changes = 0;
    run(headless::Script().click(12, 40).click(10, 40), &pal);
    EXPECT_EQ(changes, 0);
}

TEST(Palette, DefaultHas16ColoursAndAOnePixelPitch) {
    CPalitra pal;
    EXPECT_EQ(pal.myColNum, 16);
    EXPECT_EQ(pal.myColW, 1);
    EXPECT_EQ(pal.getcolor(), 0);
    // With no callback set, newcolor below has to store the colour without calling anyone.
    EXPECT_EQ(pal.myChCol, nullptr);
    pal.newcolor(4);  // not on a screen yet: nothing to draw
    EXPECT_EQ(pal.getcolor(), 4);
}
