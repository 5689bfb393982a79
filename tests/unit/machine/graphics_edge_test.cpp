// The drawing calls against straightforward models of them: every pixel of
// a line as Bresenham's walk visits it, every glyph as a square per set bit,
// each clipped pixel by pixel; and the picture shown from the changed areas
// alone against the whole picture converted afresh.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "font.h"
#include "changedareas.h"
#include "graphics.h"
#include "headless.h"
#include "mousedrv.h"
#include "pointer.h"

namespace {

constexpr int W = machine::screenWidth, H = machine::screenHeight;

// What the drawing calls should leave, built one pixel at a time.
struct Model {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(W * H, 0);
    viewporttype view{0, 0, W - 1, H - 1, 1};

    void plot(long x, long y, int colour) {
        x += view.left;
        y += view.top;
        if (view.clip && (x < view.left || x > view.right || y < view.top || y > view.bottom)) return;
        if (x < 0 || x >= W || y < 0 || y >= H) return;
        pixels[y * W + x] = std::uint8_t(colour & 15);
    }

    void line(int x1, int y1, int x2, int y2, int colour) {
        const long dx = std::labs(long(x2) - x1), dy = -std::labs(long(y2) - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        long err = dx + dy, x = x1, y = y1;
        for (;;) {
            plot(x, y, colour);
            if (x == x2 && y == y2) return;
            const long e2 = 2 * err;
            if (e2 >= dy) { err += dy; x += sx; }
            if (e2 <= dx) { err += dx; y += sy; }
        }
    }

    void text(int x, int y, const std::string& s, int size, int colour) {
        for (size_t i = 0; i < s.size(); ++i) {
            const std::uint8_t* rows = machine::glyphRows(static_cast<unsigned char>(s[i]));
            const long left = x + long(i) * 8 * size;
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col)
                    if (rows[row] & (0x80 >> col))
                        for (int py = 0; py < size; ++py)
                            for (int px = 0; px < size; ++px)
                                plot(left + col * size + px, y + row * size + py, colour);
        }
    }
};

class GraphicsEdge : public ::testing::Test {
protected:
    void SetUp() override {
        headless::play(headless::Script());
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, nullptr);
    }
    void TearDown() override { closegraph(); }

    void use(const viewporttype& v) {
        setviewport(v.left, v.top, v.right, v.bottom, v.clip);
        model.view = v;
    }
    // Where the picture first differs from the model, or "" when it does not.
    std::string difference() const {
        const std::uint8_t* fb = machine::framebuffer();
        for (int i = 0; i < W * H; ++i)
            if (fb[i] != model.pixels[i])
                return "pixel (" + std::to_string(i % W) + ", " + std::to_string(i / W) + ") is " +
                       std::to_string(fb[i]) + ", not " + std::to_string(model.pixels[i]);
        return "";
    }
    Model model;
};

// Viewports with clipping on and off, in the middle and at each corner.
const viewporttype views[] = {
    {0, 0, W - 1, H - 1, 1}, {100, 50, 300, 200, 1}, {100, 50, 300, 200, 0},
    {0, 0, 30, 20, 1},       {600, 440, W - 1, H - 1, 1}, {320, 240, 320, 240, 1}};

struct Segment {
    int x1, y1, x2, y2;
};

// Relative to each viewport; the viewport of 200 x 150 has its edges at
// 0 and 200, 0 and 150. All lie within 4096 pixels of the screen, where a
// line is walked as it is given.
const Segment awkward[] = {
    {-3000, -3000, 3000, 3000},  {0, 0, 639, 479},
    {639, 0, 0, 479},            {0, 0, 1, 479},
    {0, 0, 639, 1},              {10, 10, 10, 10},
    {0, 0, 200, 0},              {200, 0, 200, 150},
    {0, 150, 200, 150},          {0, 0, 0, 150},
    {-50, -1, 250, 1},           {-1, -50, 1, 200},
    {-20, -10, 220, 160},        {250, -10, -50, 160},
    {199, -1, 201, 1},           {-5, -5, 3, 3},
    {700, 500, 900, 800},        {-900, 10, -300, 400},
    {2000, -2000, -2000, 2000},  {3, 7, 4, 8},
    {8, 4, 7, 3},                {1, 1, 2, 3},
    {2, 3, 1, 1},                {-20, 160, 220, -10},
};

// A rectangle is the four lines between its corners, whichever corner
// comes first.
TEST_F(GraphicsEdge, LinesAndRectanglesHitExactlyThePixelsOfTheWalk) {
    for (const viewporttype& v : views)
        for (const Segment& s : awkward)
            for (bool asRectangle : {false, true}) {
                cleardevice();
                model.pixels.assign(W * H, 0);
                use(v);
                setcolor(20);
                if (asRectangle) {
                    rectangle(s.x1, s.y1, s.x2, s.y2);
                    model.line(s.x1, s.y1, s.x2, s.y1, 20);
                    model.line(s.x2, s.y1, s.x2, s.y2, 20);
                    model.line(s.x1, s.y2, s.x2, s.y2, 20);
                    model.line(s.x1, s.y1, s.x1, s.y2, 20);
                } else {
                    line(s.x1, s.y1, s.x2, s.y2);
                    model.line(s.x1, s.y1, s.x2, s.y2, 20);
                }
                ASSERT_EQ(difference(), "") << (asRectangle ? "rectangle " : "line ") << s.x1 << "," << s.y1
                                            << " " << s.x2 << "," << s.y2 << " in viewport " << v.left << ","
                                            << v.top << " clip " << v.clip;
            }
}

// A slanted line reaching more than 4096 pixels beyond the screen (beyond
// -4096 and 639 + 4096 across, -4096 and 479 + 4096 down, relative to the
// viewport) is cut there first, its cut ends rounded toward zero, and only
// then walked. Each cut worked out from the line's equation.
const struct {
    Segment given;
    bool kept;
    Segment cut;
} far[] = {
    // y = 5 + 295 (x + 100000) / 200000: 146.46 at x = -4096, 159.48 at 4735.
    {{-100000, 5, 100000, 300}, true, {-4096, 146, 4735, 159}},
    // The same turned on its side, cut at the top and bottom: 146.46, 159.25.
    {{5, -100000, 300, 100000}, true, {146, -4096, 159, 4575}},
    // y = x + 1, cut at the left side, then at the right (x = 4735, y = 4736
    // is still below), then at the bottom.
    {{-1000000, -999999, 1000000, 1000001}, true, {-4096, -4095, 4574, 4575}},
    // Cut flat: 100.09 and 100.97 both round to 100, so a span of row 100.
    {{-5000, 100, 5000, 101}, true, {-4096, 100, 4735, 100}},
    // Right to left: 250.84 at x = 4735, 229.69 at -4096.
    {{100000, 479, -100000, 0}, true, {4735, 250, -4096, 229}},
    // One end within reach: 10.004 at x = -4096, 19.93 at 4735.
    {{-4100, 10, 4800, 20}, true, {-4096, 10, 4735, 19}},
    // Toward zero, not down: x = -455.11 at the top, 508.33 at the bottom.
    {{-1000, -9000, 1000, 9000}, true, {-455, -4096, 508, 4575}},
    // x + y = 5000, cut to (425, 4575) and (4735, 265): all of it off the screen.
    {{0, 5000, 5000, 0}, true, {425, 4575, 4735, 265}},
    // y = x + 10000 passes outside the corner: cut at the left, it is below.
    {{-6000, 4000, -3000, 7000}, false, {}},
    // Wholly to the right.
    {{5000, 0, 6000, 100}, false, {}},
    // A flat line is never cut: it is a span, clipped as one.
    {{-100000, 7, 100000, 7}, true, {-100000, 7, 100000, 7}},
};

TEST_F(GraphicsEdge, LinesBeyondReachAreCutWhereTheirEquationSays) {
    for (const viewporttype& v : views)
        for (const auto& f : far) {
            cleardevice();
            model.pixels.assign(W * H, 0);
            use(v);
            setcolor(13);
            line(f.given.x1, f.given.y1, f.given.x2, f.given.y2);
            if (f.kept) model.line(f.cut.x1, f.cut.y1, f.cut.x2, f.cut.y2, 13);
            ASSERT_EQ(difference(), "") << "line " << f.given.x1 << "," << f.given.y1 << " " << f.given.x2
                                        << "," << f.given.y2 << " in viewport " << v.left << "," << v.top
                                        << " clip " << v.clip;
        }
}

TEST_F(GraphicsEdge, ManyLinesAcrossAndAroundTheScreenHitThePixelsOfTheWalk) {
    std::uint32_t seed = 7;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int(seed >> 8) % range;
    };
    for (const viewporttype& v : views) {
        use(v);
        for (int i = 0; i < 400; ++i) {
            // Around the screen, and far beyond it but within reach.
            const int spread = i % 2 ? 1400 : 8000;
            const int x1 = next(spread) - spread / 2 + 320, y1 = next(spread) - spread / 2 + 240;
            const int x2 = next(spread) - spread / 2 + 320, y2 = next(spread) - spread / 2 + 240;
            setcolor(i % 16);
            line(x1, y1, x2, y2);
            model.line(x1, y1, x2, y2, i % 16);
        }
        ASSERT_EQ(difference(), "") << "viewport " << v.left << "," << v.top << " clip " << v.clip;
    }
}

// The longest lines within reach cross the screen at slopes on and just
// off the diagonal and the axes, where a walk that rounds its steps would
// drift furthest from Bresenham's; each way round, steep as well as wide.
TEST_F(GraphicsEdge, TheLongestLinesWithinReachHitThePixelsOfTheWalk) {
    const int n = 8600;  // as long as reach allows across the screen's height too
    for (const viewporttype& v : views) {
        use(v);
        int colour = 0;
        for (const int m : {n, n - 1, n - 2, n / 2 + 1, n / 2 - 1, n / 3, 7, 1}) {
            // Through the middle of the screen.
            const int l = 320 - n / 2, r = l + n, t = 240 - m / 2, b = t + m;
            const int sl = 320 - m / 2, sr = sl + m, st = 240 - n / 2, sb = st + n;
            const int ends[][4] = {{l, t, r, b}, {r, b, l, t}, {l, 479 - t, r, 479 - b},
                                   {sl, st, sr, sb}, {639 - sl, st, 639 - sr, sb}};
            for (const auto& e : ends) {
                colour = colour % 15 + 1;
                setcolor(colour);
                line(e[0], e[1], e[2], e[3]);
                model.line(e[0], e[1], e[2], e[3], colour);
                ASSERT_EQ(difference(), "") << "line " << e[0] << "," << e[1] << " " << e[2] << "," << e[3]
                                            << " in viewport " << v.left << "," << v.top << " clip " << v.clip;
            }
        }
    }
}

TEST_F(GraphicsEdge, GlyphsCutByEachSideAndScaledMatchTheFont) {
    const std::string text = "Ag@|#~";
    struct Place {
        int x, y;
    } places[] = {
        {-13, 60}, {-3, 60},     // cut by the left side
        {190, 60}, {196, 60},    // by the right side
        {40, -5},  {40, -20},    // by the top
        {40, 146}, {40, 143},    // by the bottom
        {-4, -4},  {197, 147},   // by two sides at once
        {0, 90},   {152, 90},    // touching the left side, the right one
        {-8, 110}, {201, 110},   // a glyph's width outside, just outside
        {-100000, 40}, {40, 100000}, {100000, -100000},  // far off the screen
    };
    // A window of 200 x 150, the same at the screen's first corner and at
    // its last, where a glyph's row cut by a side reaches past the
    // screen's first or last byte, and one narrower and lower than a glyph.
    const viewporttype windows[] = {
        {100, 50, 300, 200, 1}, {0, 0, 200, 150, 1}, {439, 329, 639, 479, 1}, {320, 240, 324, 243, 1}};
    for (const viewporttype& inner : windows)
        for (int clip : {1, 0})
            for (int size = 1; size <= 10; ++size) {
                cleardevice();
                model.pixels.assign(W * H, 0);
                use(viewporttype{inner.left, inner.top, inner.right, inner.bottom, clip});
                settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
                for (const Place& p : places) {
                    setcolor(p.x & 31);
                    outtextxy(p.x * size, p.y * (size > 1 ? 2 : 1), text.c_str());
                    model.text(p.x * size, p.y * (size > 1 ? 2 : 1), text, size, p.x & 31);
                }
                ASSERT_EQ(difference(), "") << "size " << size << " clip " << clip << " at " << inner.left;
            }
}

// Text and pixels asked for at the ends of int, in a viewport away from the
// corner: the sums of place and corner stay exact, nothing is drawn, and
// nothing counts as changed.
TEST_F(GraphicsEdge, TextAndPixelsAtTheEndsOfIntDrawNothing) {
    const int ends[] = {INT_MAX, INT_MAX - 7, INT_MIN, INT_MIN + 7};
    machine::Area areas[machine::maxChangedAreas];
    for (int clip : {1, 0}) {
        cleardevice();
        use(viewporttype{600, 440, W - 1, H - 1, clip});
        setcolor(15);
        putpixel(0, 0, 9);  // the one pixel the test looks for
        machine::takeChangedAreas(areas);
        for (int end : ends) {
            outtextxy(end, 0, "Far");
            outtextxy(0, end, "Far");
            outtextxy(end, end, "Far");
            EXPECT_EQ(getpixel(end, 0), 0u) << end;
            EXPECT_EQ(getpixel(0, end), 0u) << end;
        }
        EXPECT_EQ(machine::takeChangedAreas(areas), 0) << "clip " << clip;
        model.pixels.assign(W * H, 0);
        model.pixels[440 * W + 600] = 9;
        EXPECT_EQ(difference(), "") << "clip " << clip;
        EXPECT_EQ(getpixel(0, 0), 9u);
    }
}

TEST_F(GraphicsEdge, OnePixelSpansAreOnePixel) {
    setcolor(4);
    setfillstyle(SOLID_FILL, 4);
    const struct {
        const char* what;
        void (*draw)(int x, int y);
    } spans[] = {
        {"bar", [](int x, int y) { bar(x, y, x, y); }},
        {"line", [](int x, int y) { line(x, y, x, y); }},
        {"rectangle", [](int x, int y) { rectangle(x, y, x, y); }},
    };
    const struct {
        int x, y;
    } corners[] = {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {320, 240}};
    for (const auto& s : spans)
        for (const auto& c : corners) {
            cleardevice();
            model.pixels.assign(W * H, 0);
            s.draw(c.x, c.y);
            model.plot(c.x, c.y, 4);
            ASSERT_EQ(difference(), "") << s.what << " at " << c.x << "," << c.y;
        }
}

// Bars of every width up to past the longest short span and some wider,
// at odd places, clipped by the viewport on either side, and whole rows of
// the screen: exactly their pixels, no more.
TEST_F(GraphicsEdge, BarsOfEveryWidthFillExactlyTheirPixels) {
    std::vector<int> widths;
    for (int width = 1; width <= 80; ++width) widths.push_back(width);
    for (int width : {127, 128, 129, 255, 256, 257, 258, 300, 629, 630}) widths.push_back(width);
    setfillstyle(SOLID_FILL, 9);
    for (int width : widths)
        for (int left : {0, 3, 555, W - width}) {
            cleardevice();
            model.pixels.assign(W * H, 0);
            use(viewporttype{5, 5, W - 6, H - 6, 1});
            bar(left - 5, 10, left - 5 + width - 1, 12);
            for (int y = 10; y <= 12; ++y)
                for (int x = left - 5; x < left - 5 + width; ++x) model.plot(x, y, 9);
            ASSERT_EQ(difference(), "") << width << " wide at " << left;
        }
    for (int width : {639, 640, 700}) {
        cleardevice();
        model.pixels.assign(W * H, 0);
        use(viewporttype{0, 0, W - 1, H - 1, 1});
        bar(W - width, 7, W - 1, 9);
        for (int y = 7; y <= 9; ++y)
            for (int x = W - width; x < W; ++x) model.plot(x, y, 9);
        ASSERT_EQ(difference(), "") << width << " wide";
    }
}

// The picture as a host keeps it: converted once in full, then only where
// the changed areas say; it must always equal the picture converted afresh.
class ShownPicture : public GraphicsEdge {
protected:
    void SetUp() override {
        GraphicsEdge::SetUp();
        call(MouseReset);
        call(MouseShow);
        update();
    }
    static void call(int function, int cx = 0, int dx = 0, int si = 0, int di = 0) {
        MouseRegs r{function, 0, cx, dx, si, di, nullptr};
        mousedriver(r);
    }
    // Converts the changed areas into the kept picture; answers them.
    std::vector<machine::Area> update() {
        machine::Area areas[machine::maxChangedAreas];
        const int n = machine::takeChangedAreas(areas);
        for (int i = 0; i < n; ++i) machine::composeShown(kept.data(), areas[i]);
        return std::vector<machine::Area>(areas, areas + n);
    }
    bool keptIsCurrent() {
        std::vector<std::uint32_t> fresh(W * H);
        machine::composeShown(fresh.data());
        return fresh == kept;
    }
    std::vector<std::uint32_t> kept = std::vector<std::uint32_t>(W * H, 0x123456);
};

bool operator==(const machine::Area& a, const machine::Area& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ShownPicture, ChangesAtEachScreenEdgeAreRecordedCutToTheScreen) {
    const struct {
        int left, top, right, bottom;
        machine::Area recorded;
    } cases[] = {
        {-5, 100, 3, 120, {0, 100, 3, 120}},
        {630, 100, 700, 120, {630, 100, W - 1, 120}},
        {200, -9, 210, 0, {200, 0, 210, 0}},
        {200, H - 1, 210, H + 40, {200, H - 1, 210, H - 1}},
        {-10, -10, W + 10, H + 10, machine::wholeScreen},
    };
    call(MouseHide);
    update();
    setfillstyle(SOLID_FILL, 2);
    for (const auto& c : cases) {
        bar(c.left, c.top, c.right, c.bottom);
        const std::vector<machine::Area> areas = update();
        ASSERT_EQ(areas.size(), 1u) << c.left << "," << c.top;
        EXPECT_TRUE(areas[0] == c.recorded) << c.left << "," << c.top;
        EXPECT_TRUE(keptIsCurrent()) << c.left << "," << c.top;
    }
    EXPECT_TRUE(update().empty());
}

TEST_F(ShownPicture, ThePointerMovingToEachEdgeLeavesNoTrace) {
    const struct {
        int x, y;
    } places[] = {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {320, 0}, {W - 1, 240}, {5, 5}};
    setfillstyle(SOLID_FILL, 3);
    bar(0, 0, W - 1, H - 1);
    for (const auto& p : places) {
        call(MouseSetPosition, p.x, p.y);
        update();
        EXPECT_TRUE(keptIsCurrent()) << p.x << "," << p.y;
    }
    call(MouseHide);
    update();
    EXPECT_TRUE(keptIsCurrent());
    call(MouseShow);
    call(MouseHideArea, 0, 0, 20, 20);  // the pointer at (5, 5) goes
    update();
    EXPECT_TRUE(keptIsCurrent());
}

// Single pixels are recorded by the tiles of 8 x 8 they lie in: a square
// of them, as the editor's preview draws, is one area, a little larger than
// the square at most; pixels in the screen's corners are shown too.
TEST_F(ShownPicture, SinglePixelsAreShownByTheirTiles) {
    call(MouseHide);
    update();
    for (int y = 0; y < 15; ++y)
        for (int x = y % 2; x < 15; x += 2) putpixel(403 + x, 301 + y, 12);
    const std::vector<machine::Area> square = update();
    ASSERT_EQ(square.size(), 1u);
    EXPECT_TRUE(square[0] == (machine::Area{400, 296, 423, 319}));
    EXPECT_TRUE(keptIsCurrent());

    const struct {
        int x, y;
    } corners[] = {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}};
    for (const auto& c : corners) putpixel(c.x, c.y, 5);
    putpixel(-1, 0, 5);  // off the screen: no tile
    putpixel(W, H, 5);
    EXPECT_EQ(update().size(), 4u);
    EXPECT_TRUE(keptIsCurrent());
    EXPECT_TRUE(update().empty());
}

TEST_F(ShownPicture, ManyScatteredChangesMergedStillShowEverything) {
    std::uint32_t seed = 99;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int(seed >> 8) % range;
    };
    for (int round = 0; round < 30; ++round) {
        // More changes than the list holds, so that they are merged.
        for (int i = 0; i < 3 * machine::maxChangedAreas; ++i) {
            const int x = next(700) - 30, y = next(540) - 30, colour = next(16);
            setfillstyle(SOLID_FILL, colour);
            setcolor(colour);
            switch (i % 5) {
            case 0: bar(x, y, x + next(20), y + next(20)); break;
            case 1: line(x, y, next(700) - 30, next(540) - 30); break;
            case 2: outtextxy(x, y, "x"); break;
            case 3: putpixel(x, y, colour); break;
            default: call(MouseSetPosition, x, y); break;
            }
        }
        const std::vector<machine::Area> areas = update();
        EXPECT_LE(areas.size(), size_t(machine::maxChangedAreas));
        ASSERT_TRUE(keptIsCurrent()) << "round " << round;
    }
}

}  // namespace
