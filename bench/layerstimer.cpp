// The thousand mixed drawing calls on this build's drawing layer and on the
// layer of an earlier commit (BENCH_BASE), side by side in one process,
// beside the same pixels written by a plain program (samepixels.h) and one
// memset of as many bytes as that writes: the floor. The four are timed in
// turns, round after round, so that the machine's other work slows each
// alike; each one's best round is its figure.
//   layers_timer [SECONDS [KIND]]   KIND: all (the default), bar, rectangle,
//   line or text; pin it to one core (taskset -c 1) for steady figures
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "baselayer.h"
#include "mixedprimitives.h"
#include "samepixels.h"

namespace {

constexpr int W = machine::screenWidth, H = machine::screenHeight;

using Clock = std::chrono::steady_clock;

// The mean time of one of a round's runs, in microseconds.
template <typename Run>
double timeRound(Run run) {
    constexpr int runs = 20;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < runs; ++i) run();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
}

}  // namespace

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    mixed::Kind kind = mixed::All;
    if (argc > 2 && !mixed::kindNamed(argv[2], kind)) {
        std::fprintf(stderr, "layers_timer: no kind %s (all, bar, rectangle, line, text)\n", argv[2]);
        return 2;
    }
    int driver = DETECT, mode = 0;
    linkedLayer.initgraph(&driver, &mode, nullptr);
    baseLayer.initgraph(&driver, &mode, nullptr);
    const std::vector<mixed::Primitive> list = mixed::workload(kind);
    // Timing two layers that draw other pictures would compare nothing.
    mixed::drawOn<linkedLayer>(list);
    mixed::drawOn<baseLayer>(list);
    if (!std::equal(linkedLayer.framebuffer(), linkedLayer.framebuffer() + W * H, baseLayer.framebuffer())) {
        std::fprintf(stderr, "layers_timer: the layers draw other pictures\n");
        return 1;
    }
    const mixed::SamePixels limit(list);
    mixed::Picture picture;
    std::vector<std::uint8_t> floor(limit.bytes());

    double best[4] = {1e30, 1e30, 1e30, 1e30};
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int turn = 0; Clock::now() < end; ++turn) {
        // Each takes the first place of a round in its turn.
        for (int i = 0; i < 4; ++i) {
            const int side = (turn + i) % 4;
            double us;
            if (side == 0) {
                us = timeRound([&] { mixed::drawOn<linkedLayer>(list); });
            } else if (side == 1) {
                us = timeRound([&] { mixed::drawOn<baseLayer>(list); });
            } else if (side == 2) {
                us = timeRound([&] {
                    limit.draw(picture);
                    asm volatile("" : : "r"(picture.bytes.data()) : "memory");
                });
            } else {
                us = timeRound([&] {
                    std::memset(floor.data(), turn & 15, floor.size());
                    asm volatile("" : : "r"(floor.data()) : "memory");
                });
            }
            best[side] = std::min(best[side], us);
        }
    }
    std::printf("this layer           %7.1f us  %.2f x the floor\n", best[0], best[0] / best[3]);
    std::printf("layer of %-12s %7.1f us  %.2f x the floor\n", BASE_COMMIT, best[1], best[1] / best[3]);
    std::printf("the same pixels      %7.1f us  %.2f x the floor\n", best[2], best[2] / best[3]);
    std::printf("one memset of %zu bytes: %.1f us\n", floor.size(), best[3]);
    std::printf("this / that          %7.3f\n", best[0] / best[1]);
    std::printf("cache lines written: %zu, by the memset %zu\n", limit.cacheLines(), (floor.size() + 63) / 64);
    return 0;
}
