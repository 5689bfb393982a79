// The thousand mixed drawing calls timed without Google Benchmark, so that
// the same code runs natively and in the browser's engine (node), on a host
// that shows nothing (the null host): what is measured is the drawing alone.
//   primitives_timer [SECONDS [KIND]]   prints the mean time of one thousand,
//   or of those of one KIND alone: bar, rectangle, line or text (all: every one)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics.h"
#include "mixedprimitives.h"

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2;
    mixed::Kind kind = mixed::All;
    if (argc > 2 && !mixed::kindNamed(argv[2], kind)) {
        std::fprintf(stderr, "primitives_timer: no kind %s (all, bar, rectangle, line, text)\n", argv[2]);
        return 2;
    }
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, nullptr);
    const std::vector<mixed::Primitive> list = mixed::workload(kind);
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < 20; ++i) mixed::draw(list);  // warmed up, as a page would be
    // The best of several rounds: the machine's other work only slows one down.
    double best = 1e30;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < 100; ++i) mixed::draw(list);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / 100;
        if (us < best) best = us;
    }
    std::printf("MixedPrimitives %.1f us\n", best);
    closegraph();
    return 0;
}
