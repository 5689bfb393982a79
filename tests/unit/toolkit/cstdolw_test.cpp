#include "bioskeys.h"
#include "cstdolw.h"

#include "closebut.h"
#include "colours.h"
#include "cstatus.h"
#include "kit/testkeys.h"
#include "windowkit.h"

using headless::Script;

namespace {

// What the close callbacks saw when they ran.
struct Closing {
    int calls = 0;
    CSTDOLW* window = nullptr;
    int statusThen = -1;
    int pixelThen = -1;  // where the window's bar was
};
Closing closing;

void watchClose(CSTDOLW* aWin) {
    ++closing.calls;
    closing.window = aWin;
    closing.statusThen = aWin->status();
    closing.pixelThen = pixel(aWin->location().x() + 5, aWin->location().y() + 5);
}

}  // namespace

TEST(StandardWindowBuild, CaptionBarAndCloseBoxComeFirst) {
    CSTDOLW window(CRect<int>(10, 20, 200, 100), nullptr, watchClose, 0);
    EXPECT_EQ(window.status(), StatusClosed);
    EXPECT_EQ(window.myCounter, 2);
    EXPECT_EQ(window.myWins[0], window.myLabel);
    EXPECT_STREQ(window.myLabel->caption(), "WINDOW");
    EXPECT_EQ(window.myLabel->color(), 8);
    EXPECT_EQ(window.myLabel->fontcolor(), 15);
    EXPECT_EQ(window.myLabel->location().x2(), 197);
    auto* box = dynamic_cast<CCloseButton*>(window.myWins[1]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->location().x(), 185);
    EXPECT_EQ(box->location().y(), 6);
    EXPECT_EQ(box->myMsClickP, CSTDOLW_BUTTON_CLOSE);
    EXPECT_EQ(window.myCloseP, watchClose);
}

// Nothing to ask without a manager: nothing happens, no callback runs.
TEST(StandardWindowBuild, OpenAndCloseWithoutParentDoNothing) {
    closing = Closing();
    CSTDOLW window(CRect<int>(10, 20, 200, 100), "W", watchClose, 1);
    window.close();
    window.open();
    EXPECT_EQ(window.status(), StatusOpen);
    EXPECT_EQ(closing.calls, 0);
}

// Two windows side by side: One at (50, 50) and Two at (300, 50), both
// 200 x 150, One focused by the start of the loop. One holds a button at
// (20, 30) in its coordinates, (70, 80) on the screen.
class StandardWindowTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        closing = Closing();
        one = new CSTDOLW(CRect<int>(50, 50, 200, 150), "\xDB\xDB", watchClose, 1);
        two = new CSTDOLW(CRect<int>(300, 50, 200, 150), "Two", nullptr, 1);
        button = new CButton(CRect<int>(20, 30, 60, 20), "\xDB", nullptr, nullptr);
        one->add(button);
        manager->add(one);
        manager->add(two);
    }
    void whenShown(std::function<void()> aCheck) { run(Script().then(std::move(aCheck))); }

    // The bar colour, the white frame corner and the close box of the
    // window with origin (x, y) and width 200.
    static void expectFrame(int x, int y, int barColour) {
        EXPECT_EQ(pixel(x, y), White);
        EXPECT_EQ(pixel(x + 200, y + 150), Black);
        EXPECT_EQ(pixel(x + 1, y + 100), LightGrey);
        EXPECT_EQ(pixel(x + 3, y + 3), barColour);
        EXPECT_EQ(pixel(x + 197, y + 18), barColour);
        EXPECT_EQ(pixel(x + 198, y + 3), LightGrey);
        EXPECT_EQ(pixel(x + 3, y + 19), LightGrey);
        // the close box over the bar: raised, face grey, a black "x"
        const int bx = x + 185, by = y + 6;
        EXPECT_EQ(pixel(bx, by), White);
        EXPECT_EQ(pixel(bx + 9, by + 9), Black);
        EXPECT_EQ(pixel(bx + 1, by + 1), LightGrey);
        EXPECT_EQ(pixel(bx + 1, by + 3), Black);
        EXPECT_EQ(pixel(bx + 7, by + 3), Black);
        EXPECT_EQ(pixel(bx + 4, by + 5), Black);
        EXPECT_EQ(pixel(bx + 4, by + 3), LightGrey);
    }

    CSTDOLW* one = nullptr;
    CSTDOLW* two = nullptr;
    CButton* button = nullptr;
};

TEST_F(StandardWindowTest, LayoutOfActiveAndInactiveWindows) {
    whenShown([&] {
        expectFrame(50, 50, 1);
        expectFrame(300, 50, 8);
        // The caption: white, from (4, 4) in the bar.
        EXPECT_EQ(pixel(57, 57), White);
        EXPECT_EQ(pixel(72, 64), White);
        EXPECT_EQ(pixel(73, 57), Blue);
        EXPECT_EQ(pixel(57, 65), Blue);
    });
}

TEST_F(StandardWindowTest, ClickingAWindowMovesTheActiveLook) {
    run(Script().click(400, 150).then([&] {
        expectFrame(50, 50, 8);
        expectFrame(300, 50, 1);
        EXPECT_EQ(manager->myFCounter, 1);
    }));
}

// The bar and the box overlap, so which events tell the box the pointer
// left depends on the way the pointer came: the click works either way.
class CloseBox : public StandardWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(CloseBox, ClosesTheWindowBeforeTheCallback) {
    Script script;
    for (int i = 0; i < GetParam(); ++i) script.move(200 + 19 * i, 60);
    run(script.click(239, 60).then([&] {
        EXPECT_EQ(one->status(), StatusClosed);
        EXPECT_EQ(pixel(100, 100), LightGrey);
        expectFrame(300, 50, 8);
    }));
    EXPECT_EQ(closing.calls, 1);
    EXPECT_EQ(closing.window, one);
    EXPECT_EQ(closing.statusThen, 0);
    EXPECT_EQ(closing.pixelThen, 7);
}

// From outside the window, from the bar, from the bar and over the box.
INSTANTIATE_TEST_SUITE_P(Approaches, CloseBox, ::testing::Values(0, 1, 2, 3));

// Pressed on the box and released away from it, nothing closes; a window
// without a callback still closes on its box.
TEST_F(StandardWindowTest, CloseBoxNeedsTheReleaseOverIt) {
    run(Script().move(239, 60).buttons(1).move(150, 150).buttons(0).then([&] {
        EXPECT_EQ(one->status(), StatusOpen);
    }).click(489, 60));
    EXPECT_EQ(closing.calls, 0);
    EXPECT_EQ(one->status(), StatusOpen);
    EXPECT_EQ(two->status(), StatusClosed);
    EXPECT_EQ(pixel(400, 100), LightGrey);
}

TEST_F(StandardWindowTest, ClosedWindowIsInvisibleUntilOpened) {
    CSTDOLW* three = new CSTDOLW(CRect<int>(100, 250, 200, 150), "Three", nullptr, 0);
    manager->add(three);
    whenShown([&] {
        EXPECT_EQ(countColour(LightGrey, 100, 250, 300, 400), 201 * 151);
        three->open();
        EXPECT_EQ(three->status(), StatusOpen);
        EXPECT_EQ(pixel(100, 250), White);
        expectFrame(100, 250, 1);
        expectFrame(50, 50, 8);
    });
}

TEST_F(StandardWindowTest, CaptionRedrawsTheBarAtOnce) {
    whenShown([&] {
        one->caption("\xDB\xDB\xDB");
        EXPECT_STREQ(one->myLabel->caption(), "\xDB\xDB\xDB");
        EXPECT_EQ(pixel(80, 64), White);
    });
}

// A button's looks: raised with its caption at (5, 7), sunken while the
// left button is held on it, and the focus ring one pixel outside.
TEST_F(StandardWindowTest, ButtonLooks) {
    run(Script()
            .then([&] {
                EXPECT_EQ(pixel(70, 80), White);
                EXPECT_EQ(pixel(130, 100), Black);
                EXPECT_EQ(pixel(75, 87), Black);
                EXPECT_EQ(pixel(82, 94), Black);
                EXPECT_EQ(pixel(83, 87), LightGrey);
                EXPECT_EQ(pixel(69, 79), LightGrey);
            })
            .move(100, 90)
            .buttons(1)
            .then([&] {
                EXPECT_EQ(button->status(), StatusPressed);
                EXPECT_EQ(pixel(70, 80), Black);
                EXPECT_EQ(pixel(130, 100), White);
                EXPECT_EQ(pixel(75, 87), Black);
                EXPECT_EQ(pixel(69, 79), Black);
                EXPECT_EQ(pixel(131, 101), Black);
            })
            .buttons(0)
            .then([&] { EXPECT_EQ(pixel(70, 80), White); }));
}

// The window's own focus survives it losing the manager's: the mark goes
// and comes back with the window's activation.
TEST_F(StandardWindowTest, ActivationShowsTheLastFocusedControl) {
    run(Script()
            .click(100, 90)
            .then([&] { EXPECT_EQ(pixel(69, 79), Black); })
            .key(KeyF10)
            .then([&] {
                EXPECT_EQ(pixel(69, 79), LightGrey);
                expectFrame(50, 50, 8);
            })
            .key(KeyF10)
            .then([&] {
                EXPECT_EQ(pixel(69, 79), Black);
                expectFrame(50, 50, 1);
            }));
}

// The window's focus starts on its caption bar, which takes no keys.
TEST_F(StandardWindowTest, KeysWaitUntilAControlWasClicked) {
    Recorder* r = recorder("R", CRect<int>(100, 30, 40, 20));
    one->add(r);
    EXPECT_EQ(journalOf(Script().key(KeyA).click(155, 85).then([&] { journal.take(); }).key(KeyA)),
              "R.key(1e61)");
}
