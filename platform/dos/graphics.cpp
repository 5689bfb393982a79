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
bool frameChanged = true;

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

// Every write goes through here: viewport-relative, clipped to the
// viewport when it asks for it, and always to the screen.
void plot(long x, long y, int colour) {
    const viewporttype& v = state.view;
    x += v.left;
    y += v.top;
    if (v.clip && (x < v.left || x > v.right || y < v.top || y > v.bottom)) return;
    if (x < 0 || x > maxX || y < 0 || y > maxY) return;
    pixels[y * machine::screenWidth + x] = static_cast<std::uint8_t>(colour & 15);
    frameChanged = true;
}

// A filled span in screen coordinates, clipped once rather than per pixel.
void fillRect(long left, long top, long right, long bottom, int colour) {
    const viewporttype& v = state.view;
    long l = left + v.left, t = top + v.top;
    long r = right + v.left, b = bottom + v.top;
    if (v.clip) {
        l = std::max<long>(l, v.left);
        t = std::max<long>(t, v.top);
        r = std::min<long>(r, v.right);
        b = std::min<long>(b, v.bottom);
    }
    l = std::max<long>(l, 0);
    t = std::max<long>(t, 0);
    r = std::min<long>(r, maxX);
    b = std::min<long>(b, maxY);
    if (l > r || t > b) return;
    for (long y = t; y <= b; ++y)
        std::memset(&pixels[y * machine::screenWidth + l], colour & 15, size_t(r - l + 1));
    frameChanged = true;
}

void drawGlyph(long x, long y, unsigned char ch, int size) {
    const std::uint8_t* rows = machine::glyphRows(ch);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (rows[row] & (0x80 >> col))
                fillRect(x + col * size, y + row * size, x + col * size + size - 1,
                         y + row * size + size - 1, state.colour);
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

}  // namespace

namespace machine {

const std::uint8_t* framebuffer() { return pixels; }

bool takeFrameChanged() {
    bool changed = frameChanged;
    frameChanged = false;
    return changed;
}

void markFrameChanged() { frameChanged = true; }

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
        frameChanged = true;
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
    frameChanged = true;
}

void putpixel(int x, int y, int color) { plot(x, y, color); }

unsigned getpixel(int x, int y) {
    x += state.view.left;
    y += state.view.top;
    if (x < 0 || x > maxX || y < 0 || y > maxY) return 0;
    return pixels[y * machine::screenWidth + x];
}

void line(int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        fillRect(std::min(x1, x2), y1, std::max(x1, x2), y1, state.colour);
        return;
    }
    if (x1 == x2) {
        fillRect(x1, std::min(y1, y2), x1, std::max(y1, y2), state.colour);
        return;
    }
    // A line reaching far off the screen is cut to a window around it first,
    // so that walking it stays short; within the screen the steps are exact.
    if (!clipToReach(x1, y1, x2, y2)) return;
    long dx = std::labs(long(x2) - x1), dy = -std::labs(long(y2) - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    long x = x1, y = y1;
    for (;;) {
        plot(x, y, state.colour);
        if (x == x2 && y == y2) break;
        long e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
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
    if (font != DEFAULT_FONT) state.error = -8;  // grFontNotFound
    state.textSize = std::clamp(charsize, 1, 10);
}

void outtextxy(int x, int y, const char* text) {
    const int pitch = 8 * state.textSize;
    for (long i = 0; text[i]; ++i) {
        long cx = x + i * pitch;
        if (cx > maxX + machine::screenWidth) break;  // far right of anything visible
        drawGlyph(cx, y, static_cast<unsigned char>(text[i]), state.textSize);
    }
}

int textwidth(const char* text) { return int(std::strlen(text)) * 8 * state.textSize; }
int textheight(const char* /*text*/) { return 8 * state.textSize; }
