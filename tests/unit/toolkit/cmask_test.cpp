#include "cmask.h"

#include <string>

#include "colours.h"
#include "controlkit.h"

namespace {

// The editor's mask: 255 x 255 pixels in 15 x 15 cells of 17 pixels.
const CRect<int> area(10, 60, 255, 255);
const CPoint<int> preview(300, 60);
constexpr int side = 17;

CPoint<int> centre(int i, int j) { return CPoint<int>(area.x() + side * i + 8, area.y() + side * j + 8); }

// The first pixel of the cell area (outline included) that differs from
// what a grid of the given cell values looks like, or "" when none does.
std::string gridMismatch(const int* aCells) {
    for (int y = area.y(); y <= area.y2(); ++y)
        for (int x = area.x(); x <= area.x2(); ++x) {
            const int dx = x - area.x(), dy = y - area.y();
            const int i = dx / side, j = dy / side;
            // A painted cell covers its neighbours' shared outline lines,
            // so the line belongs to whichever of the two was drawn last;
            // check only the cell interiors and lines between empty cells.
            const bool line = dx % side == 0 || dy % side == 0;
            if (line) continue;
            const int value = aCells[j * 15 + i];
            const int want = value == -1 ? 7 : value & 15;
            if (pixel(x, y) != want)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(pixel(x, y)) + ", wanted " + std::to_string(want);
        }
    return "";
}

}  // namespace

class MaskTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        mask = new CMask(area, preview, 15, 15);
        connect(mask);
        mask->draw();
    }
    void TearDown() override {
        delete mask;
        ControlTest::TearDown();
    }
    int cell(int i, int j) { return mask->getarrey()[j * 15 + i]; }
    int previewPixel(int i, int j) { return pixel(preview.x + i, preview.y + j); }

    CMask* mask = nullptr;
};

TEST_F(MaskTest, NewMaskIsEmptyGreyCellsInBlackOutlinesAndAnEmptyPreview) {
    EXPECT_EQ(mask->myColW, side);
    EXPECT_EQ(mask->myColH, side);
    EXPECT_EQ(mask->myColor, 0);
    for (int y = area.y(); y <= area.y2(); ++y)
        for (int x = area.x(); x <= area.x2(); ++x) {
            const bool line = (x - area.x()) % side == 0 || (y - area.y()) % side == 0;
            ASSERT_EQ(pixel(x, y), line ? 0 : 7) << "at (" << x << ", " << y << ")";
        }
    // The sunken frame of the preview: dark left and top, light right and
    // bottom, grey inside, covering 15 x 15 preview pixels plus its far edges.
    EXPECT_EQ(pixel(300, 68), Black);
    EXPECT_EQ(pixel(308, 60), Black);
    EXPECT_EQ(pixel(315, 68), White);
    EXPECT_EQ(pixel(308, 75), White);
    EXPECT_EQ(countColour(LightGrey, 301, 61, 314, 74), 14 * 14);
    EXPECT_EQ(pixel(316, 68), Black);  // nothing beyond it
}

TEST_F(MaskTest, LeftClickPaintsOnTheReleaseAndRightClickEmpties) {
    mask->setcolor(12);
    const CPoint<int> at = centre(3, 4);
    headless::Script s;
    s.move(at.x, at.y).buttons(1).then([&] {
        EXPECT_EQ(cell(3, 4), -1) << "the press alone paints";
        EXPECT_EQ(pixel(at.x, at.y), LightGrey);
    });
    s.buttons(0).then([&] {
        EXPECT_EQ(cell(3, 4), 12);
        // The cell's rectangle with both its edge lines, and nothing beyond.
        EXPECT_EQ(countColour(LightRed, 61, 128, 78, 145), 18 * 18);
        EXPECT_EQ(pixel(60, 136), LightGrey);
        EXPECT_EQ(pixel(79, 136), LightGrey);
        EXPECT_EQ(previewPixel(3, 4), 12);
        EXPECT_EQ(countColour(LightRed, 300, 60, 315, 75), 1);
    });
    s.click(at.x, at.y, 2).then([&] {
        EXPECT_EQ(cell(3, 4), -1);
        EXPECT_EQ(pixel(at.x, at.y), LightGrey);
        EXPECT_EQ(pixel(61, 136), Black);  // its outline is back
        EXPECT_EQ(previewPixel(3, 4), 7);
    });
    run(s, mask);
    EXPECT_EQ(mask->myClickStat, 0);
}

TEST_F(MaskTest, PreviewPixelsOverTheFramesDarkEdge) {
    mask->setcolor(14);
    headless::Script s;
    s.click(centre(0, 0).x, centre(0, 0).y).click(centre(14, 14).x, centre(14, 14).y);
    run(s, mask);
    EXPECT_EQ(previewPixel(0, 0), 14);    // on the dark corner
    EXPECT_EQ(previewPixel(14, 14), 14);  // just inside the light edges
    EXPECT_EQ(pixel(315, 75), White);
    EXPECT_EQ(countColour(Yellow, 300, 60, 315, 75), 2);
}

TEST_F(MaskTest, DragPaintsEveryCellUnderThePointerAtEachMove) {
    mask->setcolor(4);
    const CPoint<int> start = centre(0, 0);
    headless::Script s;
    s.move(start.x, start.y).buttons(1).then([&] { EXPECT_EQ(cell(0, 0), -1); });
    s.move(start.x + 2, start.y).then([&] { EXPECT_EQ(cell(0, 0), 4) << "moved within the press cell"; });
    s.move(centre(1, 0).x, centre(1, 0).y).move(centre(2, 0).x, centre(2, 0).y);
    s.move(centre(2, 1).x, centre(2, 1).y).buttons(0);
    run(s, mask);
    int want[225];
    for (int& v : want) v = -1;
    want[0] = want[1] = want[2] = want[15 + 2] = 4;
    for (int k = 0; k < 225; ++k) EXPECT_EQ(mask->getarrey()[k], want[k]) << "cell " << k;
    EXPECT_EQ(gridMismatch(want), "");
    EXPECT_EQ(countColour(Red, 300, 60, 315, 75), 4);

    // The right button drags empty cells the same way.
    headless::Script r;
    r.move(centre(1, 0).x, centre(1, 0).y).buttons(2).move(centre(2, 0).x, centre(2, 0).y).buttons(0);
    run(r, mask);
    want[2] = -1;
    for (int k = 0; k < 225; ++k) EXPECT_EQ(mask->getarrey()[k], want[k]) << "cell " << k;
    EXPECT_EQ(gridMismatch(want), "");
}

// The mouse callback hears of each event after the mask has handled it,
// moves included: the painted cell is there already.
TEST_F(MaskTest, TheMouseCallbackFollowsEveryEventAfterItIsHandled) {
    static std::string heard;
    static CMask* watched;
    heard.clear();
    watched = mask;
    mask->setcolor(2);
    mask->OnMouseP([](CPoint<int>, CButton* b) {
        heard += std::to_string(b->myMouse->buttons()) + ":" + std::to_string(watched->getarrey()[1]) + " ";
    });
    const CPoint<int> a = centre(0, 0), b = centre(1, 0);
    headless::Script s;
    s.move(a.x, a.y).buttons(1).move(b.x, b.y).buttons(0);
    run(s, mask);
    EXPECT_EQ(heard, "0:-1 1:-1 1:2 0:2 ");
}

TEST_F(MaskTest, PressTogetherWithAMovementPaintsThePressCell) {
    mask->setcolor(9);
    run(headless::Script().move(centre(0, 0).x, centre(0, 0).y), mask);
    poll(mask, 1, centre(5, 5));
    EXPECT_EQ(cell(5, 5), 9);
    EXPECT_EQ(previewPixel(5, 5), 9);
}

TEST_F(MaskTest, ReleaseTogetherWithAMovementPaintsNothing) {
    mask->setcolor(9);
    run(headless::Script().move(centre(6, 6).x, centre(6, 6).y).buttons(1), mask);
    EXPECT_EQ(mouse.buttons(), 1);
    const auto before = picture();
    poll(mask, 0, centre(7, 7));
    EXPECT_EQ(cell(6, 6), -1);
    EXPECT_EQ(cell(7, 7), -1);
    EXPECT_EQ(picture(), before);
}

TEST_F(MaskTest, BothOrMiddleButtonsChangeNoCell) {
    mask->setcolor(5);
    const CPoint<int> a = centre(2, 2), b = centre(3, 2);
    struct Case {
        const char* name;
        headless::Script script;
        bool redrawsPreview;
    } cases[] = {
        {"both released at once", headless::Script().move(a.x, a.y).buttons(3).buttons(0), false},
        {"both held while moving", headless::Script().move(a.x, a.y).buttons(3).move(b.x, b.y).buttons(0), true},
        {"middle held while moving", headless::Script().move(a.x, a.y).buttons(4).move(b.x, b.y).buttons(0), true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->point(CPoint<int>(308, 68), LightBlue);  // a scribble that only a preview redraw removes
        run(c.script, mask);
        for (int k = 0; k < 225; ++k) ASSERT_EQ(mask->getarrey()[k], -1) << "cell " << k;
        EXPECT_EQ(pixel(a.x, a.y), LightGrey);
        EXPECT_EQ(pixel(b.x, b.y), LightGrey);
        EXPECT_EQ(pixel(308, 68), c.redrawsPreview ? 7 : 9);
    }
}

TEST_F(MaskTest, TheRightAndBottomEdgeLinesNameNoCell) {
    focused = true;  // the focus ring of a press is the window list's doing
    screen->point(CPoint<int>(308, 68), LightBlue);
    const auto before = picture();
    headless::Script s;
    s.click(area.x2(), centre(0, 3).y).click(area.x2(), centre(0, 3).y, 2);
    s.click(centre(4, 0).x, area.y2()).click(area.x2(), area.y2());
    s.move(area.x2(), area.y() + 1).buttons(1).move(area.x2(), area.y2() - 1).buttons(0);
    s.move(area.x() + 1, area.y2()).buttons(2).move(area.x2() - 1, area.y2()).buttons(0);
    mask->setcolor(3);
    run(s, mask);
    for (int k = 0; k < 225; ++k) EXPECT_EQ(mask->getarrey()[k], -1) << "cell " << k;
    EXPECT_EQ(picture(), before) << "nothing is drawn, not even the preview";
}

TEST_F(MaskTest, NewcolorOutsideTheGridDoesNothing) {
    const auto before = picture();
    const int outside[][2] = {{-1, 0}, {0, -1}, {15, 0}, {0, 15}, {15, 15}, {-1, -1}, {100, 3}};
    for (const auto& p : outside) {
        mask->newcolor(p[0], p[1], 1);
        mask->newcolor(p[0], p[1], 2);
    }
    for (int k = 0; k < 225; ++k) EXPECT_EQ(mask->getarrey()[k], -1) << "cell " << k;
    EXPECT_EQ(picture(), before);
}

TEST_F(MaskTest, FocusRingTwoPixelsOutsideBlackThenErasedGrey) {
    screen->fillback(Blue);
    const CRect<int> ring = area.grow(2);
    // The pixels of colour on the four lines of the ring.
    auto onRing = [&](int colour) {
        return countColour(colour, ring.x(), ring.y(), ring.x2(), ring.y()) +
               countColour(colour, ring.x(), ring.y2(), ring.x2(), ring.y2()) +
               countColour(colour, ring.x(), ring.y() + 1, ring.x(), ring.y2() - 1) +
               countColour(colour, ring.x2(), ring.y() + 1, ring.x2(), ring.y2() - 1);
    };
    const int ringPixels = 4 * ring.width();
    mask->getFocus();
    EXPECT_EQ(onRing(0), ringPixels);
    EXPECT_EQ(pixel(ring.x() + 1, 100), Blue) << "one pixel out is the button's ring, not the mask's";
    EXPECT_EQ(pixel(ring.x() - 1, 100), Blue);
    mask->lostFocus();
    EXPECT_EQ(onRing(7), ringPixels);
}

TEST_F(MaskTest, SetarreyCopiesAndDrawsAndNullEmpties) {
    int cells[225];
    for (int k = 0; k < 225; ++k) cells[k] = k % 3 == 0 ? -1 : k % 16;
    cells[7] = 20;  // from a file: kept as it is, drawn in its low four bits
    mask->setarrey(cells);
    cells[1] = 9;  // a copy, not the caller's array
    EXPECT_EQ(cell(1, 0), 1);
    EXPECT_EQ(cell(7, 0), 20);
    cells[1] = 1;
    EXPECT_EQ(gridMismatch(cells), "");
    EXPECT_EQ(previewPixel(7, 0), 4);
    EXPECT_EQ(previewPixel(2, 0), 2);
    EXPECT_EQ(previewPixel(3, 1), 7) << "an empty cell shows the preview's face";

    mask->setarrey(nullptr);
    int empty[225];
    for (int& v : empty) v = -1;
    for (int k = 0; k < 225; ++k) EXPECT_EQ(mask->getarrey()[k], -1) << "cell " << k;
    EXPECT_EQ(gridMismatch(empty), "");
    EXPECT_EQ(countColour(LightGrey, 301, 61, 314, 74), 14 * 14);
}

TEST_F(MaskTest, SetcolorDrawsNothingAndGetarreyIsLive) {
    int* cells = mask->getarrey();
    const auto before = picture();
    mask->setcolor(6);
    EXPECT_EQ(picture(), before);
    run(headless::Script().click(centre(8, 9).x, centre(8, 9).y), mask);
    EXPECT_EQ(cells[9 * 15 + 8], 6);
}

// Masks whose rectangle does not divide evenly into its cells.
using MaskShape = ControlTest;

TEST_F(MaskShape, NotAMultipleOfItsCountLeavesTheFrameVisible) {
    // 20 pixels in 3 columns: cells of 6, covering 18 pixels plus the last
    // outline; the frame's grey face and light edge show to their right.
    CMask mask(CRect<int>(100, 100, 20, 20), CPoint<int>(200, 100), 3, 3);
    connect(&mask);
    mask.draw();
    EXPECT_EQ(mask.myColW, 6);
    EXPECT_EQ(pixel(118, 110), Black);  // the last cells' right outline
    EXPECT_EQ(pixel(119, 110), LightGrey);
    EXPECT_EQ(pixel(120, 110), White);
    EXPECT_EQ(pixel(110, 119), LightGrey);
    EXPECT_EQ(pixel(110, 120), White);
    run(headless::Script().click(119, 110).click(110, 119).click(103, 103), &mask);
    EXPECT_EQ(mask.getarrey()[0], 0);
    for (int k = 1; k < 9; ++k) EXPECT_EQ(mask.getarrey()[k], -1) << "cell " << k;
}

TEST_F(MaskShape, CellsOfNoSizeNameNoCell) {
    CMask mask(CRect<int>(100, 100, 10, 10), CPoint<int>(200, 100), 15, 15);
    connect(&mask);
    EXPECT_EQ(mask.myColW, 0);
    run(headless::Script().click(105, 105).click(100, 100), &mask);
    for (int k = 0; k < 225; ++k) EXPECT_EQ(mask.getarrey()[k], -1) << "cell " << k;
}

TEST(Mask, DefaultIsOneEmptyOnePixelCell) {
    CMask mask;
    EXPECT_EQ(mask.myHor, 1);
    EXPECT_EQ(mask.myVer, 1);
    EXPECT_EQ(mask.myColW, 1);
    EXPECT_EQ(mask.myColH, 1);
    EXPECT_EQ(mask.myColor, 0);
    EXPECT_EQ(mask.getarrey()[0], -1);
}

TEST(Mask, UnconnectedMaskKeepsCellsAndDrawsNothing) {
    CMask mask(CRect<int>(10, 60, 255, 255), CPoint<int>(300, 60), 15, 15);
    int cells[225];
    for (int k = 0; k < 225; ++k) cells[k] = k % 16;
    mask.setarrey(cells);
    mask.setcolor(3);
    mask.newcolor(1, 1, 1);
    mask.draw();
    mask.getFocus();
    EXPECT_EQ(mask.getarrey()[16], 3);
    EXPECT_EQ(mask.getarrey()[224], 224 % 16);
}
