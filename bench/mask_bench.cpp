// The costs the user feels while drawing: one step of a drag (a cell and
// the whole preview redrawn) and a full redraw of the editor's two controls.
#include <benchmark/benchmark.h>

#include "cmask.h"
#include "cpalitra.h"
#include "kit/desk.h"

namespace {

// The editor's palette and mask on a headless screen.
struct Editor {
    DeskScreen d;
    CMask mask{CRect<int>(10, 60, 255, 255), CPoint<int>(300, 60), 15, 15};
    CPalitra palette{CRect<int>(10, 30, 288, 20), 16, nullptr};

    Editor() {
        d.connect(&mask);
        d.connect(&palette);
        // A half-painted sprite, so that the preview has pixels to draw.
        int cells[225];
        for (int k = 0; k < 225; ++k) cells[k] = k % 2 ? k % 16 : -1;
        mask.setarrey(cells);
    }
};

void DragStep(benchmark::State& state) {
    Editor e;
    int k = 0;
    for (auto _ : state) {
        e.mask.newcolor(k % 15, k / 15 % 15, 1 + k % 2);
        ++k;
    }
}
BENCHMARK(DragStep);

void DrawMaskAndPalette(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        e.mask.draw();
        e.palette.draw();
    }
}
BENCHMARK(DrawMaskAndPalette);

}  // namespace
