#include "graphics.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "font.h"
#include "changedareas.h"
#include "host.h"

namespace {

constexpr int maxX = machine::screenWidth - 1;
constexpr int maxY = machine::screenHeight - 1;

// Coordinates once a viewport's corner is added: wider than int, so that
// the sum of any int and a corner is exact, on every platform.
using Wide = std::int64_t;

// The screen, with a margin of eight bytes before and after it: a glyph's
// row is written as eight pixels at once, its columns off the screen left
// as they were, and those of a glyph at a corner of the screen lie there.
constexpr int screenBytes = machine::screenWidth * machine::screenHeight;
std::uint8_t withMargins[8 + screenBytes + 8];
std::uint8_t* const pixels = withMargins + 8;
std::uint8_t* const tiles = machine::changedTiles();

// Where drawing may write, in screen coordinates: the viewport when it
// clips (a viewport always lies on the screen), else the whole screen.
struct Clip {
    Wide left, top, right, bottom;
};

struct State {
    viewporttype view{0, 0, maxX, maxY, 1};
    Clip clip{0, 0, maxX, maxY};  // follows view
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

// A pixel on the screen. Once clipped, coordinates are ints: the page's
// engine makes several instructions of each 64-bit sum or product on a
// 32-bit processor.
std::uint8_t* at(int x, int y) { return &pixels[y * machine::screenWidth + x]; }

// Sixteen pixels of one colour, to be stored in one go, or the first bytes
// of them. A vector of sixteen bytes is one store on every machine we build
// for, the page's SIMD included; the same bytes as two words would be two.
typedef std::uint8_t Sixteen __attribute__((vector_size(16)));
Sixteen sixteen(std::uint8_t colour) { return Sixteen{} + colour; }
std::uint64_t eight(std::uint8_t colour) { return colour * 0x0101010101010101ull; }

// A span of n pixels, size <= n <= 2 * size, as two stores of size bytes,
// the second ending where the span ends.
template <std::size_t size>
void twoStores(std::uint8_t* p, std::size_t n, const Sixteen& colour) {
    std::memcpy(p, &colour, size);
    std::memcpy(p + n - size, &colour, size);
}

// count rows of width pixels from p down. The way to write a row is chosen
// once for all of them: the toolkit's spans are mostly short (a cell of the
// mask is 18 pixels wide), where a call of memset a row costs more than the
// pixels. Whole rows lie one after another and are one block.
void fillRows(std::uint8_t* p, int width, int count, std::uint8_t colour) {
    constexpr int pitch = machine::screenWidth;
    const Sixteen all = sixteen(colour);
    if (width == pitch) {
        std::memset(p, colour, std::size_t(pitch) * std::size_t(count));
    } else if (width == 1) {
        for (int row = 0; row < count; ++row, p += pitch) *p = colour;
    } else if (width < 4) {
        for (int row = 0; row < count; ++row, p += pitch) twoStores<2>(p, width, all);
    } else if (width < 8) {
        for (int row = 0; row < count; ++row, p += pitch) twoStores<4>(p, width, all);
    } else if (width <= 16) {
        for (int row = 0; row < count; ++row, p += pitch) twoStores<8>(p, width, all);
    } else if (width <= 256) {
        // Sixteen at a time, the last sixteen overlapping the ones before.
        // Counted by where they go, the stores of a row are a loop that the
        // page's engine runs half again as fast as one counted by offsets.
        for (int row = 0; row < count; ++row, p += pitch) {
            std::uint8_t* const last = p + width - 16;
            for (std::uint8_t* q = p; q < last; q += 16) std::memcpy(q, &all, 16);
            std::memcpy(last, &all, 16);
        }
    } else {
        for (int row = 0; row < count; ++row, p += pitch) std::memset(p, colour, std::size_t(width));
    }
}

// Corners on the screen.
void markDrawn(int left, int top, int right, int bottom) {
    machine::markChanged(machine::Area{left, top, right, bottom});
}

// Viewport-relative corners, cut to the clip.
void fillRect(Wide left, Wide top, Wide right, Wide bottom, int colour) {
    const Clip& c = state.clip;
    const Wide l = std::max(left + state.view.left, c.left);
    const Wide t = std::max(top + state.view.top, c.top);
    const Wide r = std::min(right + state.view.left, c.right);
    const Wide b = std::min(bottom + state.view.top, c.bottom);
    if (l > r || t > b) return;
    fillRows(at(int(l), int(t)), int(r - l + 1), int(b - t + 1), std::uint8_t(colour & 15));
    markDrawn(int(l), int(t), int(r), int(b));
}

// Screen coordinates; the glyph is clipped once, not per pixel. Each set
// bit is a square of size pixels, and set bits side by side in a row are
// one rectangle.
void drawGlyph(Wide x, Wide y, unsigned char ch, int size, const Clip& c) {
    const std::uint8_t* rows = machine::glyphRows(ch);
    const std::uint8_t colour = std::uint8_t(state.colour & 15);
    for (int row = 0; row < 8; ++row) {
        const Wide t = std::max(y + row * size, c.top);
        const Wide b = std::min(y + row * size + size - 1, c.bottom);
        if (t > b) continue;
        for (int col = 0; col < 8; ++col) {
            if (!(rows[row] & (0x80 >> col))) continue;
            const int first = col;
            while (col + 1 < 8 && (rows[row] & (0x80 >> (col + 1)))) ++col;
            const Wide l = std::max(x + first * size, c.left);
            const Wide r = std::min(x + (col + 1) * size - 1, c.right);
            if (l > r) continue;
            fillRows(at(int(l), int(t)), int(r - l + 1), int(b - t + 1), colour);
        }
    }
}

// Each row of every glyph as the eight pixels it covers: 0xFF where a bit
// is set, in the order the pixels lie in memory.
struct GlyphMasks {
    std::uint64_t of[256][8];
    GlyphMasks() {
        for (int ch = 0; ch < 256; ++ch)
            for (int row = 0; row < 8; ++row) {
                const std::uint8_t bits = machine::glyphRows(static_cast<unsigned char>(ch))[row];
                std::uint8_t bytes[8];
                for (int col = 0; col < 8; ++col) bytes[col] = (bits & (0x80 >> col)) ? 0xFF : 0;
                std::memcpy(&of[ch][row], bytes, 8);
            }
    }
};
const GlyphMasks glyphMasks;

// A row of a glyph of the plain size is eight pixels written at once: the
// colour's bits where the glyph's mask is set, the old ones elsewhere, one
// operation fewer than clearing and setting them apart.
void glyphRow(std::uint8_t* p, std::uint64_t mask, std::uint64_t fill) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    bytes ^= (bytes ^ fill) & mask;
    std::memcpy(p, &bytes, 8);
}

// Two glyphs' rows side by side, as one sixteen-byte vector.
typedef std::uint64_t TwoRows __attribute__((vector_size(16)));
void glyphRows(std::uint8_t* p, const TwoRows& masks, const TwoRows& fill) {
    TwoRows bytes;
    std::memcpy(&bytes, p, 16);
    bytes ^= (bytes ^ fill) & masks;
    std::memcpy(p, &bytes, 16);
}

// The toolkit's text: n glyphs of the plain size side by side, all within
// the clip's sides, their rows firstRow to lastRow within its top and
// bottom; p is where the first glyph's row firstRow starts.
void drawRun(std::uint8_t* p, const char* text, Wide n, int firstRow, int lastRow, std::uint64_t fill) {
    const TwoRows fills{fill, fill};
    Wide i = 0;
    for (; i + 1 < n; i += 2, p += 16) {
        const std::uint64_t* a = glyphMasks.of[static_cast<unsigned char>(text[i])];
        const std::uint64_t* b = glyphMasks.of[static_cast<unsigned char>(text[i + 1])];
        if (firstRow == 0 && lastRow == 7) {
            // Two rows of each glyph's masks at a time, one load each.
            for (int row = 0; row < 8; row += 2) {
                TwoRows aRows, bRows;
                std::memcpy(&aRows, a + row, 16);
                std::memcpy(&bRows, b + row, 16);
                glyphRows(p + row * machine::screenWidth, __builtin_shufflevector(aRows, bRows, 0, 2), fills);
                glyphRows(p + (row + 1) * machine::screenWidth, __builtin_shufflevector(aRows, bRows, 1, 3), fills);
            }
        } else {
            for (int row = firstRow; row <= lastRow; ++row)
                glyphRows(p + (row - firstRow) * machine::screenWidth, TwoRows{a[row], b[row]}, fills);
        }
    }
    if (i < n) {
        const std::uint64_t* masks = glyphMasks.of[static_cast<unsigned char>(text[i])];
        for (int row = firstRow; row <= lastRow; ++row)
            glyphRow(p + (row - firstRow) * machine::screenWidth, masks[row], fill);
    }
}

// A glyph of the plain size at x that a side of the clip cuts: its rows as
// in a run, only the columns within the clip's sides written.
void drawCutGlyph(Wide x, Wide top, unsigned char ch, int firstRow, int lastRow, std::uint64_t fill,
                  const Clip& c) {
    std::uint8_t bytes[8];
    for (int col = 0; col < 8; ++col) bytes[col] = x + col >= c.left && x + col <= c.right ? 0xFF : 0;
    std::uint64_t columns;
    std::memcpy(&columns, bytes, 8);
    std::uint8_t* p = at(int(x), int(top + firstRow));
    for (int row = firstRow; row <= lastRow; ++row, p += machine::screenWidth)
        glyphRow(p, glyphMasks.of[ch][row] & columns, fill);
}

constexpr int reach = 4096;

bool inReach(int x, int y) {
    return x >= -reach && x <= maxX + reach && y >= -reach && y <= maxY + reach;
}

// Cohen-Sutherland against the square of reach around the screen; a line
// within it, as nearly every line is, is left as it is at once.
bool clipToReach(int& x1, int& y1, int& x2, int& y2) {
    if (inReach(x1, y1) && inReach(x2, y2)) return true;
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
// goes and how far, and the clip's sides across it. Within reach all of it
// fits an int, and the walk needs nothing wider.
struct Axis {
    int start, sign, length, low, high;

    // The steps of the walk at which this coordinate is within the sides.
    void inside(int& first, int& last) const {
        first = std::max(0, sign > 0 ? low - start : start - high);
        last = std::min(length, sign > 0 ? high - start : start - low);
    }
    int at(int step) const { return start + sign * step; }
};

// count pixels of a line from pixel start, step apart, and sideways more
// whenever part, the part of a pixel gone sideways (2^32 a whole one),
// wraps as increment is added at each step.
void walk(int start, int count, int step, int sideways, std::uint32_t part, std::uint32_t increment,
          std::uint8_t colour) {
    int index = start;
    // Two steps to a turn of the loop, each worked out from where the turn
    // began, so that neither waits for the other.
    for (; count >= 2; count -= 2) {
        const std::uint32_t once = part + increment, twice = part + 2 * increment;
        const int first = once < part ? sideways : 0, second = twice < once ? sideways : 0;
        pixels[index] = colour;
        pixels[index + step + first] = colour;
        index += 2 * step + first + second;
        part = twice;
    }
    if (count) pixels[index] = colour;
}

// The pixels of a wide line (one step along a row, n of them, m rows
// down) from step first to step last, as the spans of it that lie in one
// row each, written at once: the row of offset j holds steps k_j to
// k_{j+1} - 1, where k_j = ceil((2j - 1) n / 2m) is the first step whose
// offset (2mk + n) / 2n rounds down to j. From one row to the next k_j
// grows by n / m or one more, as the remainder e_j = 2m k_j - (2j - 1) n
// says. start is step first's pixel, offset its row, along the way a step
// goes (1 or -1) and sideways the way to the next row.
void walkRows(int start, int first, int last, int offset, int n, int m, int along, int sideways,
              std::uint8_t colour) {
    const int twoM = 2 * m, more = n / m, rest = 2 * n - more * twoM;
    // The first step of the row after offset's, and its remainder.
    int next = ((2 * offset + 1) * n + twoM - 1) / twoM, e = next * twoM - (2 * offset + 1) * n;
    for (int index = start, step = first;;) {
        const int end = std::min(next, last + 1), length = end - step;
        fillRows(&pixels[along > 0 ? index : index - length + 1], length, 1, colour);
        if (end > last) return;
        index += along * length + sideways;
        step = end;
        next += more;
        e -= rest;
        if (e < 0) {
            next += 1;
            e += twoM;
        }
    }
}

// Rounds up and down, for any sign of a and b > 0.
template <typename Int>
Int ceilDiv(Int a, Int b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }
template <typename Int>
Int floorDiv(Int a, Int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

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
        std::memset(pixels, 0, screenBytes);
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
    state.clip = clip ? Clip{left, top, right, bottom} : Clip{0, 0, maxX, maxY};
}

void getviewsettings(viewporttype* vp) { *vp = state.view; }

void setcolor(int color) { state.colour = color; }
int getcolor() { return state.colour; }

void setfillstyle(int pattern, int color) {
    state.fillPattern = pattern;
    state.fillColour = color;
}

void cleardevice() {
    std::memset(pixels, 0, screenBytes);
    machine::markFrameChanged();
}

void putpixel(int x, int y, int color) {
    const Wide sx = Wide(x) + state.view.left, sy = Wide(y) + state.view.top;
    const Clip& c = state.clip;
    if (sx < c.left || sx > c.right || sy < c.top || sy > c.bottom) return;
    *at(int(sx), int(sy)) = std::uint8_t(color & 15);
    // Not an area: a pixel costs only the byte of its tile.
    tiles[std::size_t(sy) / machine::tileSize * machine::tileColumns + std::size_t(sx) / machine::tileSize] = 1;
}

unsigned getpixel(int x, int y) {
    const Wide sx = Wide(x) + state.view.left, sy = Wide(y) + state.view.top;
    if (sx < 0 || sx > maxX || sy < 0 || sy > maxY) return 0;
    return *at(int(sx), int(sy));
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
    const Clip& c = state.clip;
    const int ax = x1 + state.view.left, ay = y1 + state.view.top;
    const int bx = x2 + state.view.left, by = y2 + state.view.top;
    const Axis across{ax, ax < bx ? 1 : -1, std::abs(bx - ax), int(c.left), int(c.right)};
    const Axis down{ay, ay < by ? 1 : -1, std::abs(by - ay), int(c.top), int(c.bottom)};
    const bool wide = across.length >= down.length;
    const Axis& major = wide ? across : down;
    const Axis& minor = wide ? down : across;
    // Bresenham's walk moves one pixel along the major axis at each step;
    // at step k of n its minor offset is (2mk + n) / 2n, rounded down, m
    // being the minor length. So the steps inside the clip follow from the
    // clip's sides at once, and only those are walked. Within reach n stays
    // below 2^14, and 2mk + n below 2^29.
    static_assert(maxX + 2 * reach < (1 << 14), "a line within reach is shorter than 2^14");
    const int n = major.length, m = minor.length;
    int first, last, minorFirst, minorLast;
    major.inside(first, last);
    minor.inside(minorFirst, minorLast);
    if (first > last || minorFirst > minorLast) return;
    first = std::max(first, ceilDiv(2 * n * minorFirst - n, 2 * m));
    last = std::min(last, ceilDiv(2 * n * minorLast + n, 2 * m) - 1);
    if (first > last) return;

    // The walk keeps the part of a pixel the line has gone sideways in 32
    // bits, 2^32 a whole pixel, and steps sideways when that wraps: an add,
    // a compare and a choice a pixel, in 32-bit integers alone, with no
    // product, shift or division of 64 bits, which the page's engine makes
    // of several instructions each on a 32-bit processor and which many
    // processors divide slowly. Each part is taken a little too large, by
    // less than two 2^32nds a step; over the at most 640 steps of the walk
    // that stays below the 2^32 / 2n by which an exact part always lies
    // under a whole pixel, so the walk wraps where Bresenham's steps.
    const int majorStep = wide ? 1 : machine::screenWidth, minorStep = wide ? machine::screenWidth : 1;
    const int along = major.sign * majorStep, sideways = minor.sign * minorStep;
    const int offset = (2 * m * first + n) / (2 * n), rest = (2 * m * first + n) % (2 * n);
    const double perPixel = 4294967296.0 / (2 * n);
    std::uint32_t part = std::uint32_t(rest * perPixel) + 1;
    // A diagonal goes sideways at every step; its part never changes.
    const bool diagonal = m == n;
    const std::uint32_t increment = diagonal ? 0 : std::uint32_t(2 * m * perPixel) + 1;
    const int step = diagonal ? along + sideways : along;
    const int start = major.at(first) * majorStep + minor.at(offset) * minorStep;
    if (wide && n >= 4 * m)
        walkRows(start, first, last, offset, n, m, along, sideways, std::uint8_t(state.colour & 15));
    else
        walk(start, last - first + 1, step, sideways, part, increment, std::uint8_t(state.colour & 15));
    const int majorA = major.at(first), majorB = major.at(last);
    const int minorA = minor.at(offset), minorB = minor.at((2 * m * last + n) / (2 * n));
    const int xA = wide ? majorA : minorA, xB = wide ? majorB : minorB;
    const int yA = wide ? minorA : majorA, yB = wide ? minorB : majorB;
    markDrawn(std::min(xA, xB), std::min(yA, yB), std::max(xA, xB), std::max(yA, yB));
}

// Its sides are flat lines, and a flat line is a span.
void rectangle(int left, int top, int right, int bottom) {
    const int l = std::min(left, right), t = std::min(top, bottom);
    const int r = std::max(left, right), b = std::max(top, bottom);
    fillRect(l, top, r, top, state.colour);
    fillRect(right, t, right, b, state.colour);
    fillRect(l, bottom, r, bottom, state.colour);
    fillRect(left, t, left, b, state.colour);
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
    const int size = state.textSize, pitch = 8 * size;
    const Clip& c = state.clip;
    const Wide left = Wide(x) + state.view.left, top = Wide(y) + state.view.top;
    // The glyphs that start left of the clip's right side; of those, the run
    // from first to end lies wholly within its sides, and only the one before
    // the run and the one after it can be cut by a side.
    const Wide count = left > c.right ? 0 : std::min<Wide>(Wide(std::strlen(text)), (c.right - left) / pitch + 1);
    const Wide first = std::clamp<Wide>(ceilDiv<Wide>(c.left - left, pitch), 0, count);
    const Wide end = std::clamp<Wide>(floorDiv<Wide>(c.right + 1 - left, pitch), first, count);
    const Wide l = std::max(left, c.left), t = std::max(top, c.top);
    const Wide r = std::min(left + count * pitch - 1, c.right), b = std::min(top + pitch - 1, c.bottom);
    if (l > r || t > b) return;
    if (size == 1) {
        const std::uint64_t fill = eight(std::uint8_t(state.colour & 15));
        const int firstRow = int(t - top), lastRow = int(b - top);
        auto cut = [&](Wide i) {
            drawCutGlyph(left + i * 8, top, static_cast<unsigned char>(text[i]), firstRow, lastRow, fill, c);
        };
        if (first > 0) cut(first - 1);
        drawRun(at(int(left + first * 8), int(t)), text + first, end - first, firstRow, lastRow, fill);
        if (end < count) cut(end);
    } else {
        for (Wide i = std::max<Wide>(first - 1, 0); i < std::min(end + 1, count); ++i)
            drawGlyph(left + i * pitch, top, static_cast<unsigned char>(text[i]), size, c);
    }
    markDrawn(int(l), int(t), int(r), int(b));
}

int textwidth(const char* text) { return int(std::strlen(text)) * 8 * state.textSize; }
int textheight(const char* /*text*/) { return 8 * state.textSize; }
