// The costs the user feels while drawing: one step of a drag (a cell and
// the whole preview redrawn) and a full redraw of the editor's two controls.
#include <benchmark/benchmark.h>

#include "cmask.h"
#include "cpalitra.h"
#include "colours.h"
#include "kit/desk.h"
#include "layout.h"

namespace {

CRect<int> rect(layout::Box aBox) { return CRect<int>(aBox.x, aBox.y, aBox.width, aBox.height); }

// The editor's palette and mask on a headless screen.
struct Editor {
    DeskScreen d;
    CMask mask{rect(layout::mask), CPoint<int>(layout::previewX, layout::previewY), layout::columns, layout::rows};
    CPalitra palette{rect(layout::palette), layout::colours, nullptr};

    Editor() {
        d.connect(&mask);
        d.connect(&palette);
        // A half-painted sprite, so that the preview has pixels to draw.
        int cells[layout::columns * layout::rows];
        for (int k = 0; k < layout::columns * layout::rows; ++k) cells[k] = k % 2 ? k % layout::colours : NoColour;
        mask.setarrey(cells);
    }
};

void DragStep(benchmark::State& state) {
    Editor e;
    int k = 0;
    for (auto _ : state) {
        e.mask.newcolor(k % layout::columns, k / layout::columns % layout::rows, 1 + k % 2);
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
