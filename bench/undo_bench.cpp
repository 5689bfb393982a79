// The editor's undo history: the memory a hundred steps of whole, fully
// painted grids take (heap_bytes: the blocks the heap handed out for it,
// their whole usable size), and the time of taking a step and of going one
// back.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "undohistory.h"

// The C library's own count of the heap in use also counts blocks freed into
// its per-thread caches, so a history built again from them would seem to
// cost nothing: this binary counts what it asks for itself.
namespace {
std::size_t heapInUse = 0;
}

// GCC takes the free of a block from the replaced new for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t aSize) {
    void* p = std::malloc(aSize ? aSize : 1);
    if (!p) throw std::bad_alloc();
    heapInUse += malloc_usable_size(p);
    return p;
}
void operator delete(void* aBlock) noexcept {
    if (aBlock) heapInUse -= malloc_usable_size(aBlock);
    std::free(aBlock);
}
void operator delete(void* aBlock, std::size_t) noexcept { operator delete(aBlock); }

namespace {

constexpr int steps = 100;

// Every cell painted, and each step's grid unlike the one before.
UndoHistory::Grid fullGrid(int aStep) {
    UndoHistory::Grid g;
    for (int k = 0; k < CAR_CELLS; ++k) g[k] = (k + aStep) % 16;
    return g;
}

void HundredFullStepsMemory(benchmark::State& state) {
    double bytes = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse;
        auto history = std::make_unique<UndoHistory>();
        for (int s = 1; s <= steps; ++s) history->record(fullGrid(s).data());
        bytes = double(heapInUse - before);
        benchmark::DoNotOptimize(history.get());
    }
    state.counters["heap_bytes"] = benchmark::Counter(bytes, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["bytes_per_step"] = bytes / steps;
}
BENCHMARK(HundredFullStepsMemory)->Unit(benchmark::kMicrosecond);

// A step once the history is full: the oldest goes.
void RecordStep(benchmark::State& state) {
    UndoHistory history;
    for (int s = 1; s <= steps; ++s) history.record(fullGrid(s).data());
    int s = steps;
    for (auto _ : state) history.record(fullGrid(++s).data());
}
BENCHMARK(RecordStep);

void UndoAndRedo(benchmark::State& state) {
    UndoHistory history;
    for (int s = 1; s <= steps; ++s) history.record(fullGrid(s).data());
    UndoHistory::Grid now = fullGrid(steps);
    for (auto _ : state) {
        history.undo(now.data());
        history.redo(now.data());
    }
}
BENCHMARK(UndoAndRedo);

}  // namespace
