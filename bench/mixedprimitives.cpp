#include "mixedprimitives.h"

#include <cstdint>

#include "graphics.h"

namespace {

const char text32[] = "The quick brown fox jumps over 1";

// Windows within windows, each clipping the next, as the toolkit nests them.
const viewporttype nested[] = {
    {0, 0, 639, 479, 1}, {40, 30, 600, 450, 1}, {100, 80, 520, 380, 1}, {180, 140, 420, 300, 1}};

}  // namespace

void drawMixedPrimitives() {
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int(seed >> 16) % range;
    };
    for (int i = 0; i < 1000; ++i) {
        if (i % 50 == 0) {
            const viewporttype& v = nested[i / 50 % 4];
            setviewport(v.left, v.top, v.right, v.bottom, v.clip);
        }
        const int x = next(560) - 60, y = next(420) - 40, colour = next(16);
        setcolor(colour);
        switch (i % 4) {
        case 0:
            setfillstyle(SOLID_FILL, colour);
            bar(x, y, x + 119, y + 79);
            break;
        case 1:
            rectangle(x, y, x + 119, y + 79);
            break;
        case 2:
            line(x, y, next(700) - 30, next(540) - 30);
            break;
        default:
            outtextxy(x, y, text32);
            break;
        }
    }
}
