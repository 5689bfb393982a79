#include "clabel.h"

#include <cstring>

#include "colours.h"
#include "cstatus.h"
#include "windowkit.h"

using headless::Script;

namespace {

// Two full 8 x 8 blocks: every pixel of the caption's cells is written.
const char* const blocks = "\xDB\xDB";

}  // namespace

TEST(LabelBuild, FieldsOfBothConstructors) {
    CLabel made(CRect<int>(1, 2, 30, 40), "Label", 4, 14, 2, 3, nullptr);
    EXPECT_STREQ(made.caption(), "Label");
    EXPECT_EQ(made.color(), 4);
    EXPECT_EQ(made.fontcolor(), 14);
    EXPECT_EQ(made.myFont, 2);
    EXPECT_EQ(made.myFontSize, 3);
    EXPECT_EQ(made.location().width(), 30);
    EXPECT_EQ(made.enableFocus(), 0);
    EXPECT_EQ(made.status(), StatusOpen);

    CLabel plain;
    EXPECT_STREQ(plain.caption(), "Button");
    EXPECT_EQ(plain.color(), 7);
    EXPECT_EQ(plain.fontcolor(), 0);
    EXPECT_EQ(plain.myFont, 0);
    EXPECT_EQ(plain.myFontSize, 1);
    EXPECT_EQ(plain.myMsP, nullptr);
    EXPECT_EQ(plain.enableFocus(), 0);
}

TEST(LabelCaption, KeepsAtMost31CharactersInItsOwnBuffer) {
    CLabel label;
    const std::string longer(40, 'x');
    label.caption(longer.c_str());
    EXPECT_EQ(std::string(label.caption()), std::string(31, 'x'));
    EXPECT_EQ(label.caption(), label.myCaption);
    label.caption(std::string(31, 'y').c_str());
    EXPECT_EQ(std::string(label.caption()), std::string(31, 'y'));
    CLabel made(CRect<int>(), longer.c_str(), 7, 0, 0, 1, nullptr);
    EXPECT_EQ(std::strlen(made.caption()), 31u);
}

// Unconnected, a label stores and draws nothing; the font operations,
// which would reach for the surface, do nothing and answer 0.
TEST_F(ScreenTest, UnconnectedLabelDrawsNothing) {
    CLabel label(CRect<int>(10, 10, 100, 20), "Label", 4, 14, 0, 1, nullptr);
    label.caption("x");
    label.color(2);
    label.status(StatusEngraved);
    label.font(4);
    label.fontsize(3);
    label.firstdraw();
    EXPECT_STREQ(label.caption(), "x");
    EXPECT_EQ(label.color(), 2);
    EXPECT_EQ(label.font(), 0);
    EXPECT_EQ(label.fontsize(), 0);
    EXPECT_EQ(countColour(Black, 0, 0, 639, 479), 640 * 480);
}

TEST_F(ScreenTest, LabelSurfaceTakesNullAndNeverSetsTheInheritedOne) {
    CLabel label;
    label.dc(screen);
    EXPECT_EQ(label.myDc, screen);
    label.dc(nullptr);
    EXPECT_EQ(label.myDc, nullptr);
    EXPECT_EQ(label.CWindow::myDc, nullptr);
}

// A label in a list under the manager: the list at (100, 100), the label at
// (10, 10) in it, so its caption starts at (114, 114) on the screen.
class LabelTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        list = new COLW(CRect<int>(100, 100, 200, 100), 4);
        label = new CLabel(CRect<int>(10, 10, 100, 20), blocks, Red, Yellow, 0, 1, watchMouse);
        list->add(label);
        manager->add(list);
        calls.clear();
    }
    // Runs aCheck once the loop has painted the screen.
    void whenShown(std::function<void()> aCheck) { run(Script().then(std::move(aCheck))); }

    static void watchMouse(CPoint<int> aLoc, CLabel* aLabel) {
        calls.push_back({aLoc.x, aLoc.y, aLabel});
    }
    struct Call {
        int x, y;
        CLabel* label;
    };
    static std::vector<Call> calls;

    COLW* list = nullptr;
    CLabel* label = nullptr;
};
std::vector<LabelTest::Call> LabelTest::calls;

struct LookCase {
    const char* name;
    int status;
    int face;      // at (112, 112), inside the face and left of the caption
    int caption;   // at (114, 114), the caption's first pixel
    int shadow;    // at (130, 122), one right and below its last
};

class LabelLooks : public LabelTest, public ::testing::WithParamInterface<LookCase> {};

// The screen is painted blue first, so a face that is not painted shows.
TEST_P(LabelLooks, FollowTheStatus) {
    const LookCase& c = GetParam();
    whenShown([&] {
        manager->myDc->viewport(CRect<int>(0), 1);
        manager->myDc->fillback(Blue);
        label->status(c.status);
        EXPECT_EQ(pixel(112, 112), c.face);
        EXPECT_EQ(pixel(114, 114), c.caption);
        EXPECT_EQ(pixel(129, 121), c.caption);
        EXPECT_EQ(pixel(130, 122), c.shadow);
        EXPECT_EQ(pixel(110, 110), c.face);  // the outline, in the face colour
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLooks,
    ::testing::Values(LookCase{"Normal", 1, 4, 14, 4},
                      LookCase{"PressedLooksNormal", 2, 4, 14, 4},
                      LookCase{"EngravedDarkGreyWithWhiteShadow", 3, 4, 8, 15},
                      LookCase{"ClosedLightGreyWithoutFace", 0, 1, 7, 1},
                      LookCase{"OtherWritesNoCaption", 5, 4, 4, 4}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTest, CaptionIsCutAtTheLabelsEdge) {
    label->location(CRect<int>(10, 10, 20, 20));
    label->myCaption[0] = '\0';
    whenShown([&] {
        label->caption("\xDB\xDB\xDB\xDB\xDB");
        EXPECT_EQ(pixel(130, 114), Yellow);
        EXPECT_EQ(pixel(131, 114), LightGrey);  // the list's face beyond the label
    });
}

// On a light grey window face, a closed label's caption vanishes.
TEST_F(LabelTest, ClosedLabelVanishesOnTheWindowFace) {
    label->myColor = -1;
    whenShown([&] {
        EXPECT_EQ(pixel(114, 114), Yellow);
        label->status(StatusClosed);
        EXPECT_EQ(countColour(LightGrey, 101, 101, 298, 198), 198 * 98);
    });
}

TEST_F(LabelTest, NoFaceColourRedrawsOnlyTheCaption) {
    whenShown([&] {
        EXPECT_EQ(pixel(112, 112), Red);
        manager->myDc->viewport(CRect<int>(0), 1);
        manager->myDc->fillback(Blue);
        label->color(-1);
        EXPECT_EQ(pixel(112, 112), Blue);
        EXPECT_EQ(pixel(114, 114), Yellow);
    });
}

TEST_F(LabelTest, SettersRedrawAtOnce) {
    whenShown([&] {
        label->fontcolor(2);
        EXPECT_EQ(pixel(114, 114), Green);
        label->color(5);
        EXPECT_EQ(pixel(112, 112), Magenta);
        label->caption("");
        EXPECT_EQ(pixel(114, 114), Magenta);
    });
}

// The font operations act on the surface only; the caption keeps the
// 8 x 8 font at size 1.
TEST_F(LabelTest, FontOperationsLeaveTheLabelsFontAlone) {
    whenShown([&] {
        label->font(4);
        label->fontsize(3);
        EXPECT_EQ(label->myFont, 0);
        EXPECT_EQ(label->myFontSize, 1);
        EXPECT_EQ(label->font(), 0);
        EXPECT_EQ(label->fontsize(), 1);
        EXPECT_EQ(pixel(129, 121), Yellow);
        EXPECT_EQ(pixel(130, 122), Red);
        label->myFontSize = 2;
        manager->myDc->fillback(Blue);
        label->firstdraw();
        EXPECT_EQ(pixel(129, 121), Yellow);
        EXPECT_EQ(pixel(130, 122), Red);
    });
}

TEST_F(LabelTest, EveryPointerEventGoesToTheCallbackAndNoneMovesTheFocus) {
    Recorder* a = recorder("A", CRect<int>(150, 10, 20, 20));
    list->add(a);
    int focus = -1;
    run(Script().move(115, 115).buttons(1).buttons(0).move(116, 117).then([&] { focus = list->myFCounter; }));
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].x, 15);
    EXPECT_EQ(calls[0].y, 15);
    EXPECT_EQ(calls[3].x, 16);
    EXPECT_EQ(calls[3].y, 17);
    EXPECT_EQ(calls[2].label, label);
    EXPECT_EQ(focus, 0);
}

// A label going out of sight has its list pass the focus on from whoever
// holds it.
TEST_F(LabelTest, ClosingPassesTheListsFocusOn) {
    list->add(recorder("A", CRect<int>(150, 10, 20, 20)));
    list->add(recorder("B", CRect<int>(150, 50, 20, 20)));
    EXPECT_EQ(journalOf(Script()
                            .click(255, 115)
                            .then([&] { journal.take(); })
                            .then([&] { label->status(StatusClosed); })
                            .then([&] { EXPECT_EQ(list->myFCounter, 2); })),
              "A.lost B.get");
}
