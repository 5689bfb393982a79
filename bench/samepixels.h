// The pixels of the thousand mixed primitives written by a plain program
// that knows them in advance: every bar and every span of a rectangle a
// memset per row (a column a byte per row), every glyph row one eight-byte
// write through a mask, every pixel of a line a byte from a list made by
// Bresenham's walk. What the graphics layer spends beyond it is its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framebuffer.h"
#include "mixedprimitives.h"

namespace mixed {

// The limit's own picture, with room for a glyph row's write that starts
// left of the screen's first pixel (its mask leaves those bytes as they are).
struct Picture {
    std::vector<std::uint8_t> bytes =
        std::vector<std::uint8_t>(8 + machine::screenWidth * machine::screenHeight + 8, 0);
    std::uint8_t* at(long offset) { return bytes.data() + 8 + offset; }
};

// The pixels of a list of primitives, found by the plainest model of each,
// in the order they are written.
class SamePixels {
public:
    explicit SamePixels(const std::vector<Primitive>& list);
    void draw(Picture& picture) const;
    // How many bytes draw stores: the size of the one memset that is the
    // floor of any way of writing them.
    std::size_t bytes() const;
    // How many 64-byte lines of memory draw stores into, each counted once
    // for each primitive that writes it: what the memory must bring in
    // when the picture does not fit the nearest cache, as the screen does
    // not.
    std::size_t cacheLines() const;

private:
    struct Rows {  // a memset of width bytes in each of count rows
        long offset;
        int width, count;
    };
    struct GlyphRow {
        long offset;
        std::uint64_t mask;
    };
    struct Step {
        Kind kind;
        std::uint8_t colour;
        std::size_t first, last;  // in the list of its kind
    };
    std::vector<Rows> rows;
    std::vector<std::uint32_t> dots;  // the pixels of the lines
    std::vector<GlyphRow> glyphRows;
    std::vector<Step> steps;

    void addRows(const viewporttype& v, long left, long top, long right, long bottom);
    void addWalk(const viewporttype& v, long x, long y, long x2, long y2);
    void addText(const viewporttype& v, long x, long y);
    std::size_t made(Kind kind) const;
};

}  // namespace mixed
