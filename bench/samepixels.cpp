/*
 * Clips each primitive to its viewport once, in the constructor, and keeps only offsets into the
 * screen, so that draw has nothing left to compute but stores. Spans, line pixels and glyph rows
 * go into three separate lists, and one step per primitive holds its colour and its range in one
 * of them. Replaying the steps in order matters, since later primitives paint over earlier ones.
 * The two counting methods read the same lists, so they describe exactly what draw stores.
 */
#include "samepixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "font.h"

namespace mixed {

namespace {

constexpr int W = machine::screenWidth;

// Spreads eight bits to eight bytes, the highest bit to the lowest address: 0x81 sets bytes 0 and
// 7. Copying through an array keeps that order whatever the machine's byte order.
std::uint64_t pixelMask(unsigned bits) {
    std::uint8_t bytes[8];
    for (int col = 0; col < 8; ++col) bytes[col] = (bits & (0x80u >> col)) ? 0xFF : 0;
    std::uint64_t mask;
    std::memcpy(&mask, bytes, 8);
    return mask;
}

}  // namespace

void SamePixels::addRows(const viewporttype& v, long left, long top, long right, long bottom) {
    left = std::max(left + v.left, long(v.left));
    right = std::min(right + v.left, long(v.right));
    top = std::max(top + v.top, long(v.top));
    bottom = std::min(bottom + v.top, long(v.bottom));
    // Both ends are inclusive, hence the + 1; a span wholly outside the viewport adds nothing.
    if (left <= right && top <= bottom) rows.push_back(Rows{top * W + left, int(right - left + 1), int(bottom - top + 1)});
}

// Clips pixel by pixel instead of moving the ends, so the visible part keeps the steps of the
// whole line. From 0,0 to 3,1 it visits 0,0, 1,0, 2,1 and 3,1.
void SamePixels::addWalk(const viewporttype& v, long x, long y, long x2, long y2) {
    const long dx = std::labs(x2 - x), dy = -std::labs(y2 - y);
    const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
    long err = dx + dy;
    for (;;) {
        const long px = x + v.left, py = y + v.top;
        if (px >= v.left && px <= v.right && py >= v.top && py <= v.bottom) dots.push_back(py * W + px);
        if (x == x2 && y == y2) return;
        const long e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void SamePixels::addText(const viewporttype& v, long x, long y) {
    for (long i = 0; text32[i]; ++i) {
        const long left = x + 8 * i + v.left;
        unsigned visible = 0;  // the glyph's columns within the viewport
        for (int col = 0; col < 8; ++col)
            if (left + col >= v.left && left + col <= v.right) visible |= 0x80u >> col;
        const std::uint8_t* font = machine::glyphRows(static_cast<unsigned char>(text32[i]));
        for (int row = 0; row < 8; ++row) {
            const long top = y + row + v.top;
            // A visible column means left is at most 7 short of the viewport, which the picture's
            // 8 spare bytes cover.
            if (visible && top >= v.top && top <= v.bottom)
                glyphRows.push_back(GlyphRow{top * W + left, pixelMask(font[row] & visible)});
        }
    }
}

std::size_t SamePixels::made(Kind kind) const {
    return kind == Line ? dots.size() : kind == Text ? glyphRows.size() : rows.size();
}

SamePixels::SamePixels(const std::vector<Primitive>& list) {
    for (const Primitive& p : list) {
        const viewporttype& v = *p.view;
        // Must match the list the primitive's entries go to, as made picks the list by it.
        const Kind kind = p.kind == Rectangle ? Bar : p.kind;  // a rectangle is four spans
        const std::size_t before = made(kind);
        switch (p.kind) {
        case Bar: addRows(v, p.x, p.y, p.x2, p.y2); break;
        case Rectangle:
            addRows(v, p.x, p.y, p.x2, p.y);
            addRows(v, p.x2, p.y, p.x2, p.y2);
            addRows(v, p.x, p.y2, p.x2, p.y2);
            addRows(v, p.x, p.y, p.x, p.y2);
            break;
        case Line: addWalk(v, p.x, p.y, p.x2, p.y2); break;
        default: addText(v, p.x, p.y); break;
        }
        // The range excludes its end, so a primitive clipped away entirely leaves an empty step.
        steps.push_back(Step{kind, std::uint8_t(p.colour & 15), before, made(kind)});
    }
}

void SamePixels::draw(Picture& picture) const {
    for (const Step& s : steps) {
        const std::uint8_t c = s.colour;
        if (s.kind == Bar) {
            for (std::size_t k = s.first; k < s.last; ++k) {
                const Rows& r = rows[k];
                std::uint8_t* p = picture.at(r.offset);
                if (r.width == 1)
                    for (int n = 0; n < r.count; ++n, p += W) *p = c;
                else
                    for (int n = 0; n < r.count; ++n, p += W) std::memset(p, c, std::size_t(r.width));
            }
        } else if (s.kind == Line) {
            for (std::size_t k = s.first; k < s.last; ++k) *picture.at(dots[k]) = c;
        } else {
            // Repeats the colour in each byte, 5 giving 0x0505050505050505.
            const std::uint64_t fill = 0x0101010101010101ull * c;
            for (std::size_t k = s.first; k < s.last; ++k) {
                std::uint8_t* p = picture.at(glyphRows[k].offset);
                const std::uint64_t mask = glyphRows[k].mask;
                std::uint64_t eight;
                std::memcpy(&eight, p, 8);
                eight = (eight & ~mask) | (fill & mask);
                std::memcpy(p, &eight, 8);
            }
        }
    }
}

std::size_t SamePixels::bytes() const {
    // A glyph row counts all 8 bytes, masked or not, and a rectangle's corners count once per
    // span.
    std::size_t n = dots.size() + 8 * glyphRows.size();
    for (const Rows& r : rows) n += std::size_t(r.width) * std::size_t(r.count);
    return n;
}

}  // namespace mixed

namespace mixed {

std::size_t SamePixels::cacheLines() const {
    std::size_t n = 0;
    for (const Step& s : steps) {
        // A fresh set for each step: lines shared by a bar's rows count once, but again for the
        // next primitive.
        std::set<long> lines;
        for (std::size_t k = s.first; k < s.last; ++k) {
            if (s.kind == Bar) {
                for (int row = 0; row < rows[k].count; ++row) {
                    const long start = rows[k].offset + long(row) * W;
                    for (long line = start / 64; line <= (start + rows[k].width - 1) / 64; ++line) lines.insert(line);
                }
            } else if (s.kind == Line) {
                lines.insert(dots[k] / 64);
            } else {
                lines.insert(glyphRows[k].offset / 64);
                lines.insert((glyphRows[k].offset + 7) / 64);
            }
        }
        n += lines.size();
    }
    return n;
}

}  // namespace mixed
