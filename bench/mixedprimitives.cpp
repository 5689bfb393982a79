/*
 * Builds the workload from a fixed seed with its own generator, so repeated runs draw identical
 * primitives. Each one points into a static table of viewports, so the list stays usable after the
 * call.
 */
#include "mixedprimitives.h"

#include <cstdint>
#include <cstring>

namespace mixed {

const char text32[] = "The quick brown fox jumps over 1";

namespace {

// Windows within windows, each clipping the next, as the toolkit nests them.
const viewporttype nested[] = {
    {0, 0, 639, 479, 1}, {40, 30, 600, 450, 1}, {100, 80, 520, 380, 1}, {180, 140, 420, 300, 1}};

}  // namespace

bool kindNamed(const char* name, Kind& kind) {
    const char* names[] = {"all", "bar", "rectangle", "line", "text"};
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(name, names[i]) == 0) {
            // Relies on names standing in the enum's order: "line" at 3 gives Line.
            kind = Kind(All + i);
            return true;
        }
    return false;
}

std::vector<Primitive> workload(Kind kind) {
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int(seed >> 16) % range;
    };
    std::vector<Primitive> list;
    for (int i = 0; i < 1000; ++i) {
        const viewporttype* view = &nested[i / 50 % 4];
        const int x = next(560) - 60, y = next(420) - 40, colour = next(16);
        const Kind made = Kind(1 + i % 4);
        int x2 = x + 119, y2 = y + 79;
        if (made == Line) {
            x2 = next(700) - 30;
            y2 = next(540) - 30;
        }
        // Filtered only after the numbers are drawn, so a single kind keeps the coordinates it has
        // in the full thousand.
        if (kind == All || kind == made) list.push_back(Primitive{made, x, y, x2, y2, colour, view});
    }
    return list;
}

}  // namespace mixed
