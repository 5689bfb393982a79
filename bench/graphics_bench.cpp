// The graphics layer's own costs: filling, single pixels, one line of text,
// and turning the framebuffer into the window's pixels, in full and after a
// small change.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "changedareas.h"
#include "cmask.h"
#include "graphics.h"
#include "kit/desk.h"
#include "mixedprimitives.h"
#include "pointer.h"

namespace {

using mixed::text32;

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

// One cell's preview: 113 single pixels in a square of 15 x 15, every
// other one, as the editor's preview of a half-painted sprite draws them.
// With Arg 1 the host then takes the changed areas, as it does for each
// picture.
void PreviewPixels(benchmark::State& state) {
    enterGraphics();
    machine::Area areas[machine::maxChangedAreas];
    int colour = 0;
    for (auto _ : state) {
        for (int y = 0; y < 15; ++y)
            for (int x = y % 2; x < 15; x += 2) putpixel(400 + x, 300 + y, colour);
        colour = (colour + 1) % 16;
        if (state.range(0)) benchmark::DoNotOptimize(machine::takeChangedAreas(areas));
    }
}
BENCHMARK(PreviewPixels)->Arg(0)->Arg(1);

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
