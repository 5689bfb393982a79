// The cost of one typed character in a focused text field: the key handling,
// the cursor moved and the changed cells redrawn.
#include <benchmark/benchmark.h>

#include <cstring>

#include "ctext.h"
#include "kit/desk.h"
#include "kit/testkeys.h"

namespace {

// Types into a field on a headless screen, emptying it whenever it is full.
// aAtStart puts each character in front of the others, so that every cell
// of the text changes; otherwise it goes at the end and one cell changes.
void typeCharacters(benchmark::State& state, bool aAtStart) {
    DeskScreen d;
    CText field(CRect<int>(100, 50, 200, 20), "", 0, 1, nullptr);
    d.connect(&field);
    field.draw();
    field.getFocus();
    int typed = 0;
    for (auto _ : state) {
        if (std::strlen(field.text()) == TEXT_LONG) field.text("", 0);
        if (aAtStart) field.myPos = 0;
        field.onKbhit(KeyA + typed++ % 26);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TypeAtEnd(benchmark::State& state) { typeCharacters(state, false); }
void BM_TypeAtStart(benchmark::State& state) { typeCharacters(state, true); }

}  // namespace

BENCHMARK(BM_TypeAtEnd);
BENCHMARK(BM_TypeAtStart);
