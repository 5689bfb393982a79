// The places where the picture changed since a host last looked: a few
// rectangles of the screen, one marked by each drawing call, and the tiles
// in which single pixels were drawn.
#include <algorithm>
#include <iterator>

#include "changedareas.h"

namespace {

constexpr int maxX = machine::screenWidth - 1;
constexpr int maxY = machine::screenHeight - 1;

machine::Area changed[machine::maxChangedAreas];
int changedCount = 0;
// The tiles' bytes, kept as words so that they are looked through eight at
// a time: most are clear.
constexpr int tileWordsInRow = machine::tileColumns / 8;
static_assert(machine::tileColumns % 8 == 0, "a row of tiles is whole words");
std::uint64_t tiles[machine::tileRows * tileWordsInRow];

long area(const machine::Area& a) { return long(a.right - a.left + 1) * (a.bottom - a.top + 1); }

machine::Area joined(const machine::Area& a, const machine::Area& b) {
    return machine::Area{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                         std::max(a.bottom, b.bottom)};
}

bool contains(const machine::Area& outer, const machine::Area& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool anyTile(const std::uint64_t* words, int count) {
    std::uint64_t any = 0;
    for (int i = 0; i < count; ++i) any |= words[i];
    return any != 0;
}
bool anyTile() { return anyTile(tiles, int(std::size(tiles))); }

// Each run of marked tiles in a row of them becomes an area; a run right
// below one with the same ends lengthens it, so that a square of pixels is
// one area. The tiles are clear again afterwards.
void markTiles() {
    using machine::tileSize;
    machine::Area pending{0, 0, -1, -1};
    for (int row = 0; row < machine::tileRows; ++row) {
        std::uint64_t* words = tiles + row * tileWordsInRow;
        if (!anyTile(words, tileWordsInRow)) continue;
        const std::uint8_t* marks = reinterpret_cast<const std::uint8_t*>(words);
        for (int col = 0; col < machine::tileColumns; ++col) {
            if (!marks[col]) continue;
            const int first = col;
            while (col + 1 < machine::tileColumns && marks[col + 1]) ++col;
            const machine::Area run{first * tileSize, row * tileSize, (col + 1) * tileSize - 1,
                                    (row + 1) * tileSize - 1};
            if (run.left == pending.left && run.right == pending.right && run.top == pending.bottom + 1) {
                pending.bottom = run.bottom;
            } else {
                machine::markChanged(pending);
                pending = run;
            }
        }
        std::fill(words, words + tileWordsInRow, 0);
    }
    machine::markChanged(pending);
}

}  // namespace

namespace machine {

void markChanged(const Area& given) {
    const Area a{std::max(given.left, 0), std::max(given.top, 0), std::min(given.right, maxX), std::min(given.bottom, maxY)};
    if (a.left > a.right || a.top > a.bottom) return;
    for (int i = 0; i < changedCount; ++i)
        if (contains(changed[i], a)) return;
    if (changedCount < maxChangedAreas) {
        changed[changedCount++] = a;
        return;
    }
    // The list is full: the new area joins the one it enlarges least.
    int best = 0;
    long bestGrowth = area(joined(changed[0], a)) - area(changed[0]);
    for (int i = 1; i < changedCount; ++i) {
        const long growth = area(joined(changed[i], a)) - area(changed[i]);
        if (growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    changed[best] = joined(changed[best], a);
}

std::uint8_t* changedTiles() { return reinterpret_cast<std::uint8_t*>(tiles); }

void markFrameChanged() {
    changed[0] = wholeScreen;
    changedCount = 1;
}

bool frameChanged() { return changedCount > 0 || anyTile(); }

int takeChangedAreas(Area* areas) {
    markTiles();
    const int n = changedCount;
    std::copy(changed, changed + n, areas);
    changedCount = 0;
    return n;
}

int takeAreasToShow(Area* areas, bool aLost) {
    const int n = takeChangedAreas(areas);
    if (!aLost) return n;
    areas[0] = wholeScreen;
    return 1;
}

}  // namespace machine
