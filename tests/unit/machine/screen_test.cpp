/*
 * Draws through the screen object and plain BGI calls, then reads back pixels, viewport settings
 * and errors. A rectangle is given as position, width and height, and its far edge is included, so
 * R(10, 10, 5, 5) covers 6 by 6 pixels. The screen object keeps the requested viewport in myVPLoc
 * while BGI holds the area after cutting, so the viewport tests look at both. BGI keeps an error
 * until graphresult reads and resets it, which makes the order of those reads matter.
 */
#include <cstdlib>
#include <limits>

#include "colours.h"
#include "cstatus.h"
#include "graphics.h"
#include "kit/child.h"
#include "kit/testkit.h"

using R = CRect<int>;
using P = CPoint<int>;

namespace {
// The area BGI really uses, as opposed to the request in myVPLoc; it is in screen coordinates,
// right and bottom edges included.
viewporttype bgiViewport() {
    viewporttype v;
    getviewsettings(&v);
    return v;
}
}  // namespace

TEST_F(ScreenTest, ViewportCutsToTheScreenAndKeepsTheRequest) {
    screen->viewport(R(600, 0, 100, 10), 1);
    viewporttype v = bgiViewport();
    EXPECT_EQ(v.left, 600);
    // The request reaches column 700. A rectangle is cut at 638, one short of the last column,
    // while the full viewport reaches 639.
    EXPECT_EQ(v.right, 638);
    EXPECT_EQ(v.bottom, 10);
    EXPECT_EQ(screen->myVPLoc.x2(), 700);

    screen->viewport(R(-10, -5, 100, 50), 1);
    v = bgiViewport();
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
    // The far edges come from the uncut request, -10 + 100 = 90 and -5 + 50 = 45; cutting left and
    // top does not shift them.
    EXPECT_EQ(v.right, 90);
    EXPECT_EQ(v.bottom, 45);
    // Drawing counts from the corner of the cut area, so this lands on the screen's first pixel.
    screen->point(P(0, 0), Red);
    EXPECT_EQ(pixel(0, 0), Red);
    EXPECT_EQ(screen->getviewport().width(), 90);
    EXPECT_EQ(screen->myVPLoc.x(), -10);
}

TEST_F(ScreenTest, FullViewportStillClips) {
    // Four zeros stand for the whole screen, where clipping is on although 0 asks for none.
    screen->viewport(R(0, 0, 0, 0), 0);
    EXPECT_EQ(bgiViewport().clip, 1);
    EXPECT_EQ(screen->myVPLoc.x2(), 639);
    EXPECT_EQ(screen->myVPLoc.y2(), 479);
}

TEST_F(ScreenTest, AddViewportNarrowsAndCutsRightAndBottom) {
    screen->viewport(R(10, 10, 100, 50), 1);
    // The position is relative to the current area: 10 + 20 = 30 and 10 + 5 = 15. Width 200 is cut
    // to the 110 - 30 = 80 that remain, while height 10 fits.
    screen->addviewport(R(20, 5, 200, 10));
    EXPECT_EQ(screen->myVPLoc.x(), 30);
    EXPECT_EQ(screen->myVPLoc.y(), 15);
    EXPECT_EQ(screen->myVPLoc.width(), 80);
    EXPECT_EQ(screen->myVPLoc.height(), 10);
    viewporttype v = bgiViewport();
    EXPECT_EQ(v.left, 30);
    EXPECT_EQ(v.top, 15);
    EXPECT_EQ(v.right, 110);
    EXPECT_EQ(v.bottom, 25);
    screen->rect(R(0, 0, 200, 200), Red, NoColour);  // clipped to the narrowed area
    EXPECT_EQ(pixel(110, 25), Red);
    EXPECT_EQ(pixel(111, 25), Black);
    EXPECT_EQ(pixel(110, 26), Black);
}

TEST_F(ScreenTest, AddViewportAtTheEdgeIsOnePixelBeyondItNothing) {
    screen->viewport(R(10, 10, 100, 50), 1);
    // 10 + 100 = 110 is the last column inside, so width 0 is left, which is still one column of
    // pixels.
    screen->addviewport(R(100, 0, 10, 10));
    EXPECT_EQ(screen->myVPLoc.x(), 110);
    EXPECT_EQ(screen->myVPLoc.width(), 0);
    EXPECT_EQ(bgiViewport().left, 110);
    EXPECT_EQ(bgiViewport().right, 110);

    screen->viewport(R(10, 10, 100, 50), 1);
    // Column 111 lies past the edge, as does row 10 + 51 = 61 further down; such a request changes
    // nothing.
    screen->addviewport(R(101, 0, 10, 10));
    EXPECT_EQ(screen->myVPLoc.x(), 10);
    EXPECT_EQ(screen->myVPLoc.width(), 100);
    EXPECT_EQ(bgiViewport().right, 110);
    screen->addviewport(R(0, 51, 10, 10));
    EXPECT_EQ(screen->myVPLoc.y(), 10);
}

TEST_F(ScreenTest, RefusedViewportKeepsThePreviousAndSetsTheError) {
    graphresult();
    screen->viewport(R(50, 50, 10, 10), 1);
    // The right edge would be 100 - 20 = 80, left of column 100, so BGI refuses and stays at
    // 50..60.
    screen->viewport(R(100, 100, -20, 5), 1);  // right of its right edge
    EXPECT_EQ(screen->myVPLoc.x(), 100);       // the request is kept all the same
    viewporttype v = bgiViewport();
    EXPECT_EQ(v.left, 50);
    EXPECT_EQ(v.right, 60);
    EXPECT_NE(graphresult(), grOk);
    EXPECT_EQ(graphresult(), grOk);  // read and reset
}

TEST_F(ScreenTest, SavedViewportRoundTrip) {
    screen->viewport(R(10, 20, 30, 40), 0);
    screen->saveviewport();
    EXPECT_EQ(screen->mySavedVP.x(), 10);
    EXPECT_EQ(screen->mySavedVP.y2(), 60);
    screen->viewport(R(0, 0, 0, 0), 1);
    screen->loadviewport();
    viewporttype v = bgiViewport();
    EXPECT_EQ(v.left, 10);
    EXPECT_EQ(v.bottom, 60);
    // Clipping was off when the area was saved, yet it is on after loading.
    EXPECT_EQ(v.clip, 1);
    EXPECT_EQ(screen->myVPLoc.x(), 0);  // untouched by load
    // The area is set anew from myVPLoc, which gives up the loaded one; as a plain rectangle it is
    // cut at 638.
    screen->clip(0);  // myVPLoc is now the whole screen as a rectangle, not FULL
    EXPECT_EQ(bgiViewport().clip, 0);
    EXPECT_EQ(bgiViewport().right, 638);
}

TEST_F(ScreenTest, Rect3dStylesAndCornerPixels) {
    // Each style on its own rectangle 10..20 x 10..20, checked at the four
    // corners, an edge middle of each side and the inside.
    struct Case {
        // These two go to rect3d, the rest are the pixels expected. Closed draws nothing even with
        // a colour, NoColour fills with the back colour, light grey at the start, and 5 and -1
        // give a plain filled rectangle without light and dark edges.
        int status, colour;
        int topLeft, topRight, bottomLeft, bottomRight, left, top, right, bottom, inside;
    } cases[] = {
        {StatusClosed, Red, Black, Black, Black, Black, Black, Black, Black, Black, Black},
        {StatusOpen, NoColour, White, Black, Black, Black, White, White, Black, Black, LightGrey},
        {StatusPressed, Red, Black, White, White, White, Black, Black, White, White, Red},
        {StatusEngraved, Red, White, DarkGrey, DarkGrey, DarkGrey, White, White, DarkGrey, DarkGrey, Red},
        {5, Red, Red, Red, Red, Red, Red, Red, Red, Red, Red},
        {-1, Red, Red, Red, Red, Red, Red, Red, Red, Red, Red},
    };
    for (const Case& c : cases) {
        screen->viewport(R(0, 0, 0, 0), 1);
        // Wipes the previous case, so that black at column and row 21 shows nothing was drawn past
        // the edge.
        cleardevice();
        screen->rect3d(R(10, 10, 10, 10), c.status, c.colour);
        SCOPED_TRACE("status " + std::to_string(c.status));
        EXPECT_EQ(pixel(10, 10), c.topLeft);
        EXPECT_EQ(pixel(20, 10), c.topRight);
        EXPECT_EQ(pixel(10, 20), c.bottomLeft);
        EXPECT_EQ(pixel(20, 20), c.bottomRight);
        EXPECT_EQ(pixel(10, 15), c.left);
        EXPECT_EQ(pixel(15, 10), c.top);
        EXPECT_EQ(pixel(20, 15), c.right);
        EXPECT_EQ(pixel(15, 20), c.bottom);
        EXPECT_EQ(pixel(15, 15), c.inside);
        EXPECT_EQ(pixel(21, 15), Black);
        EXPECT_EQ(pixel(15, 21), Black);
    }
}

TEST_F(ScreenTest, RectFillAndOutlineParts) {
    screen->rect(R(10, 10, 5, 5), NoColour, NoColour);
    EXPECT_EQ(countColour(Black, 0, 0, 30, 30), 31 * 31);
    screen->rect(R(10, 10, 5, 5), Red, NoColour);
    EXPECT_EQ(countColour(Red, 0, 0, 30, 30), 36);
    // Without a fill colour only the outline is drawn, so the red inside from the call before
    // stays.
    screen->rect(R(10, 10, 5, 5), NoColour, Green);
    EXPECT_EQ(pixel(10, 10), Green);
    EXPECT_EQ(pixel(15, 15), Green);
    EXPECT_EQ(pixel(12, 12), Red);
}

TEST_F(ScreenTest, TextPitchAndShadow) {
    // "I" in the 8x8 font has its stem in columns 2..5 of its cell at rows 1..6.
    screen->text(P(100, 100), "II", 15, 8);
    int frontA = countColour(White, 100, 100, 107, 107);
    int frontB = countColour(White, 108, 100, 115, 107);
    EXPECT_GT(frontA, 0);
    EXPECT_EQ(frontA, frontB);  // same glyph, 8 pixels on
    EXPECT_GT(countColour(DarkGrey, 100, 100, 116, 108), 0);  // the shadow, one right and one down
    // The shadow lies exactly one pixel right and down of the front glyph.
    for (int y = 100; y < 108; ++y)
        for (int x = 100; x < 108; ++x)
            if (pixel(x, y) == White && pixel(x + 1, y + 1) != White) {
                // Where the front glyph covers the shadow the pixel is white, which the condition
                // leaves out.
                EXPECT_EQ(pixel(x + 1, y + 1), DarkGrey);
            }
    // A pitch of 20 puts the second letter at column 20, though the glyph itself stays as it was.
    screen->myCharWidth = 20;
    cleardevice();
    screen->text(P(0, 0), "II", 15, -1);
    EXPECT_EQ(countColour(White, 20, 0, 27, 7), frontA);  // cells at multiples of the pitch
}

TEST_F(ScreenTest, TextColoursWhenNoneIsGiven) {
    screen->text(P(0, 0), "", 4, 2);
    EXPECT_EQ(getcolor(), 4);  // an empty text still sets the colours
    EXPECT_EQ(countColour(Black, 0, 0, 20, 20), 21 * 21);

    // With no front colour either, NoColour leaves point and Line nothing to draw, while text
    // falls back on BGI's current colour, 12.
    screen->frontcolor(-1);
    screen->point(P(5, 5), NoColour);
    screen->Line(R(0, 0, 10, 0), NoColour);
    EXPECT_EQ(countColour(Black, 0, 0, 20, 20), 21 * 21);
    setcolor(12);
    screen->text(P(0, 10), "I", -1, -1);  // whatever BGI last had
    EXPECT_GT(countColour(LightRed, 0, 10, 7, 17), 0);
    screen->frontcolor(3);
    screen->point(P(5, 5), NoColour);
    EXPECT_EQ(pixel(5, 5), Cyan);
}

TEST_F(ScreenTest, FillbackPaintsTheWholeViewport) {
    screen->viewport(R(100, 100, 50, 20), 1);
    screen->fillback(LightBlue);
    // Columns 100 to 150 and rows 100 to 120, both ends included.
    EXPECT_EQ(countColour(LightBlue, 0, 0, 639, 479), 51 * 21);
    EXPECT_EQ(pixel(150, 120), LightBlue);
    screen->viewport(R(0, 0, 0, 0), 1);
    screen->fillback(LightGrey);
    EXPECT_EQ(countColour(LightGrey, 0, 0, 639, 479), 640 * 480);
}

TEST_F(ScreenTest, StateAndMeasures) {
    EXPECT_EQ(screen->maxx(), 639);
    EXPECT_EQ(screen->maxy(), 479);
    EXPECT_EQ(screen->maxz(), 0);
    EXPECT_EQ(screen->frontcolor(), 15);
    EXPECT_EQ(screen->backcolor(), 7);
    EXPECT_EQ(screen->font(), 0);
    EXPECT_EQ(screen->fontsize(), 1);
    EXPECT_EQ(screen->myCharWidth, 8);
    screen->fontsize(2);
    EXPECT_EQ(screen->myCharWidth, 16);
    EXPECT_EQ(screen->widthoftext("abc"), 48);
    EXPECT_EQ(screen->heightoftext("abc"), 16);
    // Setting the font keeps the size, whereas textstyle sets both and brings the pitch back to 8.
    screen->font(0);
    EXPECT_EQ(screen->myCharWidth, 16);
    screen->textstyle(0, 1);
    EXPECT_EQ(screen->myCharWidth, 8);
    screen->fillstyle(1, 4);
    EXPECT_EQ(screen->backcolor(), 4);
}

TEST_F(ScreenTest, ScaledFontDoublesEveryPixel) {
    screen->textstyle(0, 1);
    screen->text(P(0, 0), "A", 15, -1);
    int small = countColour(White, 0, 0, 7, 7);
    cleardevice();
    screen->textstyle(0, 2);
    screen->text(P(0, 0), "A", 15, -1);
    // Size 2 turns each pixel of the glyph into a block of 2 by 2.
    EXPECT_EQ(countColour(White, 0, 0, 15, 15), 4 * small);
}

TEST_F(ScreenTest, ColourNumbersUseTheirLowFourBits) {
    screen->point(P(1, 1), 16 + 4);
    screen->rect(R(3, 3, 1, 1), -5, NoColour);
    EXPECT_EQ(pixel(1, 1), Red);
    // The low four bits of -5 are 11, just as those of 20 above are 4, red.
    EXPECT_EQ(pixel(3, 3), (-5) & 15);
}

TEST_F(ScreenTest, NothingIsWrittenOutsideTheBufferWhateverTheCoordinates) {
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    // Clipping is off, so only the bounds of the buffer hold the drawing in.
    setviewport(0, 0, 639, 479, 0);
    setcolor(4);
    setfillstyle(SOLID_FILL, 4);
    putpixel(-1, 0, 4);
    putpixel(640, 479, 4);
    bar(small, small, big, -1);
    // The distance between these ends does not fit an int, nor does the text position big - 3 once
    // a glyph's width is added.
    line(small, small, big, big);
    line(-5000, 10, 5000, 20);
    rectangle(-100, -100, 1000, 1000);
    outtextxy(big - 3, big - 3, "WWW");
    outtextxy(-10, -4, "W");
    // The far lines cross the screen, the rest of it stays black.
    EXPECT_GT(countColour(Red, 0, 0, 639, 479), 0);
    // The diagonal has equal x and y and the flat line runs near row 15, so neither touches this
    // corner.
    EXPECT_EQ(pixel(639, 0), Black);
}

TEST(Graphics, MissingDriverFolderIsABgiError) {
    headless::play(headless::Script());
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "/nonexistent/bgi/folder");
    EXPECT_EQ(graphresult(), grFileNotFound);
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(driver, VGA);
    closegraph();
}

// Only the built-in font exists: another is the error of a font file not
// found, and the text goes on in the built-in font at the size asked for.
TEST_F(ScreenTest, AStrokedFontIsNotFoundAndTheBuiltInOneStays) {
    // Drops an earlier error, so the next read tells about settextstyle alone.
    graphresult();
    settextstyle(1, HORIZ_DIR, 2);
    EXPECT_EQ(graphresult(), grFontNotFound);
    EXPECT_EQ(textheight("A"), 16);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grOk);
}

TEST(Graphics, CantInitGraphicsEndsWithStatusOne) {
    // The constructor ends the process when graphics cannot start, so it runs in a child, which
    // also keeps the changed BGI variable away from other tests.
    const programkit::Ending r = programkit::runChild([] {
        setenv("BGI", "/nonexistent/bgi/folder", 1);
        CBGIScreen screen(0, 0);
    });
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Can't init graphics");
}
