// The sprite editor's own windows, built by the program's code, with the
// editor open over a half-painted sprite: the cost of repainting the whole
// screen, as every closing of a window does, of one cell painted by a
// drag, with the preview that follows it, and of the drawing tools: a flip
// shown again, and a fill of every cell.
#include <benchmark/benchmark.h>

#include "cargrid.h"
#include "cbgi.h"
#include "colours.h"
#include "drawingmask.h"
#include "cstdolw.h"
#include "cwmm.h"
#include "headless.h"
#include "layout.h"

// The editor program's windows and its mask, and the function that fills
// the windows with their controls.
extern CSTDOLW* win_navigator;
extern CSTDOLW* win_editor;
extern CSTDOLW* win_saver;
extern CSTDOLW* win_open;
extern CSTDOLW* win_msg;
extern DrawingMask* aMask;
void initallwindows();

namespace {

// The program's windows exist once, so the screen is built once for all
// benchmarks, as the program's main builds it.
CWMM* editorScreen() {
    static CWMM* manager = [] {
        headless::play(headless::Script());
        CWMM* m = new CWMM(new CBGIScreen(0, 0), new CMouse, nullptr);
        initallwindows();
        for (CWindow* w : {win_navigator, win_editor, win_saver, win_open, win_msg}) m->add(w);
        m->connectnextlevel();
        m->closewindow(win_navigator);
        win_editor->open();
        int cells[layout::columns * layout::rows];
        for (int k = 0; k < layout::columns * layout::rows; ++k) cells[k] = k % 2 ? k % layout::colours : NoColour;
        aMask->setarrey(cells);
        return m;
    }();
    return manager;
}

void FullRepaint(benchmark::State& state) {
    CWMM* manager = editorScreen();
    for (auto _ : state) manager->draw();
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

void PaintedCellWithPreview(benchmark::State& state) {
    editorScreen();
    int k = 0;
    for (auto _ : state) {
        aMask->newcolor(k % layout::columns, k / layout::columns % layout::rows, 1);
        ++k;
    }
}
BENCHMARK(PaintedCellWithPreview)->Unit(benchmark::kMicrosecond);

// Shift+H without its undo step: the new cells, and the mask and preview
// drawn again.
void FlipShownAgain(benchmark::State& state) {
    editorScreen();
    for (auto _ : state) {
        CarCells cells = flippedLeftRight(aMask->getarrey());
        aMask->setarrey(cells.data());
    }
}
BENCHMARK(FlipShownAgain)->Unit(benchmark::kMicrosecond);

// The largest fill: every cell of an empty car, not drawn.
void FillOfAnEmptyCar(benchmark::State& state) {
    CarCells empty;
    empty.fill(NoColour);
    for (auto _ : state) benchmark::DoNotOptimize(filled(empty.data(), 7, 7, Red));
}
BENCHMARK(FillOfAnEmptyCar)->Unit(benchmark::kMicrosecond);

}  // namespace
