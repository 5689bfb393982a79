// The graphics layer's own costs: filling, the mixed drawing of a screenful
// of windows, one line of text, and turning the framebuffer into the
// window's pixels, in full and after a small change.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "cmask.h"
#include "graphics.h"
#include "pointer.h"
#include "kit/desk.h"

namespace {

const char text32[] = "The quick brown fox jumps over 1";

void enterGraphics() {
    headless::play(headless::Script());
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, nullptr);
}

void FullScreenBar(benchmark::State& state) {
    enterGraphics();
    setfillstyle(SOLID_FILL, 1);
    for (auto _ : state) bar(0, 0, 639, 479);
}
BENCHMARK(FullScreenBar)->Unit(benchmark::kMicrosecond);

// Windows within windows, each clipping the next, as the toolkit nests them.
const viewporttype nested[] = {
    {0, 0, 639, 479, 1}, {40, 30, 600, 450, 1}, {100, 80, 520, 380, 1}, {180, 140, 420, 300, 1}};

void MixedPrimitives(benchmark::State& state) {
    enterGraphics();
    for (auto _ : state) {
        std::uint32_t seed = 12345;  // the same thousand every time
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
}
BENCHMARK(MixedPrimitives)->Unit(benchmark::kMicrosecond);

void OneText(benchmark::State& state) {
    enterGraphics();
    setcolor(15);
    for (auto _ : state) outtextxy(100, 100, text32);
}
BENCHMARK(OneText);

// A picture like the editor's: a desk, a window and the pointer over it.
void drawDesk() {
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 479);
    setfillstyle(SOLID_FILL, 1);
    bar(10, 10, 300, 30);
    setcolor(0);
    outtextxy(20, 40, text32);
}

void FullFrameConversion(benchmark::State& state) {
    DeskScreen d;
    d.mouse.show();
    drawDesk();
    std::vector<std::uint32_t> shown(640 * 480);
    for (auto _ : state) {
        machine::composeShown(shown.data());
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(FullFrameConversion)->Unit(benchmark::kMicrosecond);

// What the window converts after one cell of the mask is painted: the
// areas that the cell, its preview and nothing else changed.
void ConversionAfterOneCell(benchmark::State& state) {
    DeskScreen d;
    CMask mask(CRect<int>(10, 60, 255, 255), CPoint<int>(300, 60), 15, 15);
    d.connect(&mask);
    d.mouse.show();
    mask.draw();
    machine::Area areas[machine::maxChangedAreas];
    machine::takeChangedAreas(areas);
    mask.newcolor(7, 7, 4);
    const int n = machine::takeChangedAreas(areas);
    std::vector<std::uint32_t> shown(640 * 480);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) machine::composeShown(shown.data(), areas[i]);
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(ConversionAfterOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
