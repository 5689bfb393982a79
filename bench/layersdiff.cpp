// Random drawing calls on this build's drawing layer and on the layer of an
// earlier commit (BENCH_BASE), one after the other: after each call the two
// pictures must be the same byte for byte, and every pixel that changed
// since this layer's changed areas were last taken must lie in the areas
// it reports. Stops at the first call that breaks either, saying which.
//   layers_diff [CALLS [SEED]]   a million calls unless told; seed 1
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "baselayer.h"

namespace {

constexpr int W = machine::screenWidth, H = machine::screenHeight;

struct Random {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return std::uint32_t(state >> 33);
    }
    int below(int n) { return int(next() % std::uint32_t(n)); }
    // Mostly about the screen, now and then far off it or at the ends of int.
    int coordinate() {
        switch (below(16)) {
        case 0: return INT_MIN + below(4);
        case 1: return INT_MAX - below(4);
        case 2: return below(40000) - 20000;
        case 3: return below(20) - 10;
        default: return below(800) - 80;
        }
    }
};

// One call, made alike on a layer; text is a short string of any bytes.
struct Call {
    int kind, a, b, c, d, e;
    std::string text;

    template <const Layer& layer>
    void on() const {
        switch (kind) {
        case 0: layer.setviewport(a, b, c, d, e); break;
        case 1: layer.setcolor(a); break;
        case 2: layer.setfillstyle(a, b); break;
        case 3: layer.settextstyle(0, 0, a); break;
        case 4: layer.putpixel(a, b, c); break;
        case 5: layer.line(a, b, c, d); break;
        case 6: layer.rectangle(a, b, c, d); break;
        case 7: layer.bar(a, b, c, d); break;
        default: layer.outtextxy(a, b, text.c_str()); break;
        }
    }
};

const char* const callNames[] = {"setviewport", "setcolor", "setfillstyle", "settextstyle", "putpixel",
                                 "line", "rectangle", "bar", "outtextxy"};

Call randomCall(Random& r) {
    Call call{r.below(9), r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate(), 0, ""};
    switch (call.kind) {
    case 0:  // mostly a viewport that is taken, now and then one that is not
        call.a = r.below(660) - 10;
        call.b = r.below(500) - 10;
        call.c = call.a + r.below(400);
        call.d = call.b + r.below(300);
        call.e = r.below(4) != 0;
        break;
    case 1: call.a = r.below(40) - 8; break;
    case 2:
        call.a = r.below(3);
        call.b = r.below(40) - 8;
        break;
    case 3: call.a = r.below(13) - 1; break;
    case 4: call.c = r.below(40) - 8; break;
    case 8:
        for (int n = r.below(40); n > 0; --n) call.text += char(1 + r.below(255));
        break;
    default: break;
    }
    return call;
}

// Whether every pixel that differs from before lies in one of the areas.
bool changesShown(const std::vector<std::uint8_t>& before, const std::uint8_t* now, const machine::Area* areas,
                  int count) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (before[y * W + x] == now[y * W + x]) continue;
            bool shown = false;
            for (int i = 0; i < count && !shown; ++i)
                shown = x >= areas[i].left && x <= areas[i].right && y >= areas[i].top && y <= areas[i].bottom;
            if (!shown) {
                std::fprintf(stderr, "layers_diff: pixel %d,%d changed outside the changed areas\n", x, y);
                return false;
            }
        }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const long calls = argc > 1 ? std::atol(argv[1]) : 1000000;
    Random random{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1};
    int driver = DETECT, mode = 0;
    linkedLayer.initgraph(&driver, &mode, nullptr);
    baseLayer.initgraph(&driver, &mode, nullptr);
    const std::uint8_t* const mine = linkedLayer.framebuffer();
    const std::uint8_t* const theirs = baseLayer.framebuffer();
    machine::Area areas[machine::maxChangedAreas];
    linkedLayer.takeAreasToShow(areas, false);
    std::vector<std::uint8_t> shown(mine, mine + W * H);
    for (long i = 0; i < calls; ++i) {
        const Call call = randomCall(random);
        call.on<linkedLayer>();
        call.on<baseLayer>();
        for (int p = 0; p < W * H; ++p)
            if (mine[p] != theirs[p]) {
                std::fprintf(stderr, "layers_diff: call %ld, %s(%d, %d, %d, %d, %d), left pixel %d,%d %d, not %d\n", i,
                             callNames[call.kind], call.a, call.b, call.c, call.d, call.e, p % W, p / W, mine[p],
                             theirs[p]);
                return 1;
            }
        // The areas are taken after a few calls at a time, so that merging
        // more than the list holds is checked too.
        if (random.below(8) == 0) {
            const int count = linkedLayer.takeAreasToShow(areas, false);
            if (!changesShown(shown, mine, areas, count)) {
                std::fprintf(stderr, "layers_diff: by call %ld, %s the last\n", i, callNames[call.kind]);
                return 1;
            }
            shown.assign(mine, mine + W * H);
        }
    }
    std::printf("layers_diff: %ld calls, every picture the same as %s's, every change in the changed areas\n", calls,
                BASE_COMMIT);
    return 0;
}
