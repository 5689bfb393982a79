// The places where the picture changed since a host last looked, kept as a
// few rectangles of the screen.
#include <algorithm>

#include "framebuffer.h"

namespace {

constexpr int maxX = machine::screenWidth - 1;
constexpr int maxY = machine::screenHeight - 1;

machine::Area changed[machine::maxChangedAreas];
int changedCount = 0;

long area(const machine::Area& a) { return long(a.right - a.left + 1) * (a.bottom - a.top + 1); }

machine::Area joined(const machine::Area& a, const machine::Area& b) {
    return machine::Area{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                         std::max(a.bottom, b.bottom)};
}

bool contains(const machine::Area& outer, const machine::Area& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

namespace machine {

void markChanged(Area a) {
    a = Area{std::max(a.left, 0), std::max(a.top, 0), std::min(a.right, maxX), std::min(a.bottom, maxY)};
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

void markFrameChanged() {
    changed[0] = wholeScreen;
    changedCount = 1;
}

bool frameChanged() { return changedCount > 0; }

int takeChangedAreas(Area* areas) {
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
