#include "graphics.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "font.h"
#include "framebuffer.h"
#include "host.h"

namespace {

constexpr int maxX = machine::screenWidth - 1;
constexpr int maxY = machine::screenHeight - 1;

std::uint8_t pixels[machine::screenWidth * machine::screenHeight];

struct State {
    viewporttype view{0, 0, maxX, maxY, 1};
    int colour = 15;
    int fillPattern = SOLID_FILL;
    int fillColour = 15;
    int textSize = 1;
    int error = grOk;
};
State state;

bool folderExists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Where drawing may write now, in screen coordinates: the viewport when it
// clips (a viewport always lies on the screen), else the whole screen.
struct Clip {
    long left, top, right, bottom;
};

Clip clipArea() {
    const viewporttype& v = state.view;
    if (v.clip) return Clip{v.left, v.top, v.right, v.bottom};
    return Clip{0, 0, maxX, maxY};
}

std::uint8_t* at(long x, long y) { return &pixels[y * machine::screenWidth + x]; }

// n bytes of colour from p on. The toolkit's spans are mostly short (a cell
// of the mask is 18 pixels wide), where a call of memset a row costs more
// than the pixels: those are written eight at a time, the last eight
// overlapping the ones before.
void fillSpan(std::uint8_t* p, std::size_t n, std::uint8_t colour) {
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) p[i] = colour;
    } else if (n <= 64) {
        const std::uint64_t eight = colour * 0x0101010101010101ull;
        for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(p + i, &eight, 8);
        std::memcpy(p + n - 8, &eight, 8);
    } else {
        std::memset(p, colour, n);
    }
}

void markDrawn(long left, long top, long right, long bottom) {
    machine::markChanged(machine::Area{int(left), int(top), int(right), int(bottom)});
}

// Viewport-relative coordinates from here on.
void plot(long x, long y, int colour) {
    const Clip c = clipArea();
    x += state.view.left;
    y += state.view.top;
    if (x < c.left || x > c.right || y < c.top || y > c.bottom) return;
    *at(x, y) = static_cast<std::uint8_t>(colour & 15);
    markDrawn(x, y, x, y);
}

void fillRect(long left, long top, long right, long bottom, int colour) {
    const Clip c = clipArea();
    const long l = std::max(left + state.view.left, c.left);
    const long t = std::max(top + state.view.top, c.top);
    const long r = std::min(right + state.view.left, c.right);
    const long b = std::min(bottom + state.view.top, c.bottom);
    if (l > r || t > b) return;
    if (l == r) {
        // A column: a call per pixel would cost more than the pixel.
        for (long y = t; y <= b; ++y) *at(l, y) = std::uint8_t(colour & 15);
    } else {
        for (long y = t; y <= b; ++y) fillSpan(at(l, y), size_t(r - l + 1), std::uint8_t(colour & 15));
    }
    markDrawn(l, t, r, b);
}

// Each byte of a glyph row as the eight pixels it covers: 0xFF where a bit
// is set, in the order the pixels lie in memory.
struct RowMasks {
    std::uint64_t of[256];
    RowMasks() {
        for (int bits = 0; bits < 256; ++bits) {
            std::uint8_t bytes[8];
            for (int col = 0; col < 8; ++col) bytes[col] = (bits & (0x80 >> col)) ? 0xFF : 0;
            std::memcpy(&of[bits], bytes, 8);
        }
    }
};

const RowMasks& rowMasks() {
    static const RowMasks masks;
    return masks;
}

// Screen coordinates; the glyph is clipped once, not per pixel.
void drawGlyph(long x, long y, unsigned char ch, int size, const Clip& c) {
    const long right = x + 8 * size - 1, bottom = y + 8 * size - 1;
    if (x > c.right || right < c.left || y > c.bottom || bottom < c.top) return;
    const std::uint8_t* rows = machine::glyphRows(ch);
    const std::uint8_t colour = std::uint8_t(state.colour & 15);
    if (size == 1 && x >= c.left && right <= c.right) {
        // The toolkit's case: a row of eight pixels written at once.
        const std::uint64_t fill = 0x0101010101010101ull * colour;
        const RowMasks& masks = rowMasks();
        const long firstRow = std::max(0L, c.top - y), lastRow = std::min(7L, c.bottom - y);
        for (long row = firstRow; row <= lastRow; ++row) {
            std::uint8_t* p = at(x, y + row);
            const std::uint64_t mask = masks.of[rows[row]];
            std::uint64_t eight;
            std::memcpy(&eight, p, 8);
            eight = (eight & ~mask) | (fill & mask);
            std::memcpy(p, &eight, 8);
        }
        return;
    }
    // Scaled, or cut by a side: each set bit is a square of size pixels.
    for (int row = 0; row < 8; ++row) {
        const long t = std::max(y + row * size, c.top);
        const long b = std::min(y + row * size + size - 1, c.bottom);
        if (t > b) continue;
        for (int col = 0; col < 8; ++col) {
            if (!(rows[row] & (0x80 >> col))) continue;
            const long l = std::max(x + col * size, c.left);
            const long r = std::min(x + col * size + size - 1, c.right);
            if (l > r) continue;
            for (long py = t; py <= b; ++py) fillSpan(at(l, py), size_t(r - l + 1), std::uint8_t(colour));
        }
    }
}

constexpr long reach = 4096;

bool inReach(long x, long y) {
    return x >= -reach && x <= maxX + reach && y >= -reach && y <= maxY + reach;
}

// Cohen-Sutherland against the square of reach around the screen.
bool clipToReach(int& x1, int& y1, int& x2, int& y2) {
    double ax = x1, ay = y1, bx = x2, by = y2;
    const double lo = -reach, hiX = maxX + reach, hiY = maxY + reach;
    auto code = [&](double x, double y) {
        return (x < lo ? 1 : 0) | (x > hiX ? 2 : 0) | (y < lo ? 4 : 0) | (y > hiY ? 8 : 0);
    };
    for (int c1 = code(ax, ay), c2 = code(bx, by); c1 | c2; c1 = code(ax, ay), c2 = code(bx, by)) {
        if (c1 & c2) return false;
        int c = c1 ? c1 : c2;
        double x, y;
        if (c & 1)      { y = ay + (by - ay) * (lo - ax) / (bx - ax);  x = lo; }
        else if (c & 2) { y = ay + (by - ay) * (hiX - ax) / (bx - ax); x = hiX; }
        else if (c & 4) { x = ax + (bx - ax) * (lo - ay) / (by - ay);  y = lo; }
        else            { x = ax + (bx - ax) * (hiY - ay) / (by - ay); y = hiY; }
        if (c == c1) { ax = x; ay = y; } else { bx = x; by = y; }
    }
    x1 = int(ax); y1 = int(ay); x2 = int(bx); y2 = int(by);
    return inReach(x1, y1) && inReach(x2, y2);
}

// One axis of a line in screen coordinates: where it starts, which way it
// goes and how far, and the clip's sides across it.
struct Axis {
    long start, sign, length, low, high;

    // The steps of the walk at which this coordinate is within the sides.
    void inside(long& first, long& last) const {
        first = std::max(0L, sign > 0 ? low - start : start - high);
        last = std::min(length, sign > 0 ? high - start : start - low);
    }
    long at(long step) const { return start + sign * step; }
};

// Rounds up, for any sign of a and b > 0.
long ceilDiv(long a, long b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

}  // namespace

namespace machine {

const std::uint8_t* framebuffer() { return pixels; }

}  // namespace machine

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
    state = State();
    // The driver files would live in this folder; a folder that is not
    // there is the error BGI gave for a missing driver file.
    if (pathtodriver && *pathtodriver && !folderExists(pathtodriver)) {
        state.error = grFileNotFound;
    } else if (!machine::host().open(nullptr)) {
        state.error = grNotDetected;
    } else {
        *graphdriver = VGA;
        *graphmode = VGAHI;
        std::memset(pixels, 0, sizeof pixels);
        machine::markFrameChanged();
        return;
    }
    *graphdriver = state.error;
}

int graphresult() {
    int error = state.error;
    state.error = grOk;
    return error;
}

void closegraph() { machine::host().close(); }

int getmaxx() { return maxX; }
int getmaxy() { return maxY; }

void setviewport(int left, int top, int right, int bottom, int clip) {
    if (left < 0 || top < 0 || right > maxX || bottom > maxY || left > right || top > bottom) {
        state.error = grError;
        return;
    }
    state.view = viewporttype{left, top, right, bottom, clip};
}

void getviewsettings(viewporttype* vp) { *vp = state.view; }

void setcolor(int color) { state.colour = color; }
int getcolor() { return state.colour; }

void setfillstyle(int pattern, int color) {
    state.fillPattern = pattern;
    state.fillColour = color;
}

void cleardevice() {
    std::memset(pixels, 0, sizeof pixels);
    machine::markFrameChanged();
}

void putpixel(int x, int y, int color) { plot(x, y, color); }

unsigned getpixel(int x, int y) {
    x += state.view.left;
    y += state.view.top;
    if (x < 0 || x > maxX || y < 0 || y > maxY) return 0;
    return pixels[y * machine::screenWidth + x];
}

void line(int x1, int y1, int x2, int y2) {
    // A slanted line reaching far off the screen is cut to a window around it
    // first, so that walking it stays short; within the screen the steps are
    // exact. Cutting may leave it flat, and a flat line is a span.
    const bool flat = x1 == x2 || y1 == y2;
    if (!flat && !clipToReach(x1, y1, x2, y2)) return;
    if (x1 == x2 || y1 == y2) {
        fillRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), state.colour);
        return;
    }
    const Clip c = clipArea();
    const long ax = x1 + state.view.left, ay = y1 + state.view.top;
    const long bx = x2 + state.view.left, by = y2 + state.view.top;
    const Axis across{ax, ax < bx ? 1 : -1, std::labs(bx - ax), c.left, c.right};
    const Axis down{ay, ay < by ? 1 : -1, std::labs(by - ay), c.top, c.bottom};
    const bool wide = across.length >= down.length;
    const Axis& major = wide ? across : down;
    const Axis& minor = wide ? down : across;
    // Bresenham's walk moves one pixel along the major axis at each step;
    // at step k of n its minor offset is (2mk + n) / 2n, rounded down, m
    // being the minor length. So the steps inside the clip follow from the
    // clip's sides at once, and only those are walked.
    const long n = major.length, m = minor.length;
    long first, last, minorFirst, minorLast;
    major.inside(first, last);
    minor.inside(minorFirst, minorLast);
    if (first > last || minorFirst > minorLast) return;
    first = std::max(first, ceilDiv(2 * n * minorFirst - n, 2 * m));
    last = std::min(last, ceilDiv(2 * n * minorLast + n, 2 * m) - 1);
    if (first > last) return;

    const long majorStep = wide ? 1 : machine::screenWidth, minorStep = wide ? machine::screenWidth : 1;
    const long minorOffset = (2 * m * first + n) / (2 * n);
    long rest = (2 * m * first + n) % (2 * n);
    long index = wide ? minor.at(minorOffset) * machine::screenWidth + major.at(first)
                      : major.at(first) * machine::screenWidth + minor.at(minorOffset);
    const std::uint8_t colour = std::uint8_t(state.colour & 15);
    for (long k = first; k <= last; ++k) {
        pixels[index] = colour;
        index += major.sign * majorStep;
        // Without a branch: whether the minor axis moves is as good as random.
        rest += 2 * m;
        const bool moves = rest >= 2 * n;
        rest -= moves ? 2 * n : 0;
        index += moves ? minor.sign * minorStep : 0;
    }
    const long majorA = major.at(first), majorB = major.at(last);
    const long minorA = minor.at(minorOffset), minorB = minor.at((2 * m * last + n) / (2 * n));
    const long xA = wide ? majorA : minorA, xB = wide ? majorB : minorB;
    const long yA = wide ? minorA : majorA, yB = wide ? minorB : majorB;
    markDrawn(std::min(xA, xB), std::min(yA, yB), std::max(xA, xB), std::max(yA, yB));
}

void rectangle(int left, int top, int right, int bottom) {
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(left, bottom, right, bottom);
    line(left, top, left, bottom);
}

void bar(int left, int top, int right, int bottom) {
    int colour = state.fillPattern == EMPTY_FILL ? 0 : state.fillColour;
    fillRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
             std::max(top, bottom), colour);
}

void settextstyle(int font, int /*direction*/, int charsize) {
    // Only the built-in font exists; a stroked font's file is never found.
    if (font != DEFAULT_FONT) state.error = grFontNotFound;
    state.textSize = std::clamp(charsize, 1, 10);
}

void outtextxy(int x, int y, const char* text) {
    const int pitch = 8 * state.textSize;
    const Clip c = clipArea();
    const long left = x + state.view.left, top = y + state.view.top;
    long i = 0;
    for (; text[i]; ++i) {
        if (x + i * pitch > maxX + machine::screenWidth) break;  // far right of anything visible
        drawGlyph(left + i * pitch, top, static_cast<unsigned char>(text[i]), state.textSize, c);
    }
    const long l = std::max(left, c.left), t = std::max(top, c.top);
    const long r = std::min(left + i * pitch - 1, c.right), b = std::min(top + pitch - 1, c.bottom);
    if (l <= r && t <= b) markDrawn(l, t, r, b);
}

int textwidth(const char* text) { return int(std::strlen(text)) * 8 * state.textSize; }
int textheight(const char* /*text*/) { return 8 * state.textSize; }
