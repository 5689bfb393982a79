// A thousand mixed primitives in nested viewports (bars, rectangles, lines,
// lines of text, a quarter each), beside the same pixels written by a plain
// program that knows them in advance (samepixels.h), and beside one memset
// of as many bytes. The ratios are what the graphics layer spends beyond
// writing its pixels. Arg 0 is the whole workload; 1 to 4 one kind of
// primitive alone. The limit first checks that its picture is the
// workload's, pixel for pixel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framebuffer.h"
#include "graphics.h"
#include "headless.h"
#include "mixedprimitives.h"
#include "samepixels.h"

namespace {

constexpr int W = machine::screenWidth, H = machine::screenHeight;
using mixed::All;
using mixed::Kind;
using mixed::Primitive;
using mixed::Text;

void enterGraphics() {
    headless::play(headless::Script());
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, nullptr);
}

void Workload(benchmark::State& state) {
    const std::vector<Primitive> list = mixed::workload(Kind(state.range(0)));
    enterGraphics();
    for (auto _ : state) mixed::draw(list);
}
BENCHMARK(Workload)->DenseRange(All, Text)->Unit(benchmark::kMicrosecond);

void SamePixelsLimit(benchmark::State& state) {
    const std::vector<Primitive> list = mixed::workload(Kind(state.range(0)));
    const mixed::SamePixels limit(list);
    mixed::Picture picture;
    // A limit that wrote other pixels would measure nothing.
    enterGraphics();
    mixed::draw(list);
    limit.draw(picture);
    if (!std::equal(picture.at(0), picture.at(W * H), machine::framebuffer()))
        state.SkipWithError("the limit writes other pixels than the workload");
    for (auto _ : state) {
        limit.draw(picture);
        benchmark::DoNotOptimize(picture.bytes.data());
    }
}
BENCHMARK(SamePixelsLimit)->DenseRange(All, Text)->Unit(benchmark::kMicrosecond);

// The floor of any way of writing the workload's pixels: as many bytes as
// the limit stores, in one memset.
void OneMemsetFloor(benchmark::State& state) {
    const mixed::SamePixels limit(mixed::workload(Kind(state.range(0))));
    std::vector<std::uint8_t> bytes(limit.bytes());
    for (auto _ : state) {
        std::memset(bytes.data(), 7, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(OneMemsetFloor)->DenseRange(All, Text)->Unit(benchmark::kMicrosecond);

}  // namespace
