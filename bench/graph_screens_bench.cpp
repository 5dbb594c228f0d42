// What a graph screen costs on the software surface: opening it (ranges,
// stored positions, time and Gauss panels, the cursor and both sample
// panels at sample 0) and one cursor move (erase, draw, sample panels).
#include <benchmark/benchmark.h>

#include "bench/graph_screen_setup.h"

namespace ondaviva::bench {
namespace {

template <class View>
void walkBackAndForth(benchmark::State& state, Bench& b, const View& view) {
    BackAndForth walk(b, view);
    for (auto _ : state) {
        walk.step();
        benchmark::DoNotOptimize(b.graphics.revision());
    }
}

void BM_OpenSingleSignalScreen(benchmark::State& state) {
    Bench b(PlotChoice::OneSinusoid);
    for (auto _ : state) {
        const SingleSignalView view = b.singleSignalView();
        openAndClose(b, view);
    }
}
BENCHMARK(BM_OpenSingleSignalScreen)->Unit(benchmark::kMicrosecond);

void BM_MoveSingleSignalCursor(benchmark::State& state) {
    Bench b(PlotChoice::OneSinusoid);
    const SingleSignalView view = b.singleSignalView();
    view.open(b.graphics);
    walkBackAndForth(state, b, view);
}
BENCHMARK(BM_MoveSingleSignalCursor)->Unit(benchmark::kMicrosecond);

void BM_OpenTwoSignalScreen(benchmark::State& state) {
    Bench b(PlotChoice::TwoSinusoids);
    for (auto _ : state) {
        const TwoSignalView view = b.twoSignalView();
        openAndClose(b, view);
    }
}
BENCHMARK(BM_OpenTwoSignalScreen)->Unit(benchmark::kMicrosecond);

void BM_MoveTwoSignalCursor(benchmark::State& state) {
    Bench b(PlotChoice::TwoSinusoids);
    const TwoSignalView view = b.twoSignalView();
    view.open(b.graphics);
    walkBackAndForth(state, b, view);
}
BENCHMARK(BM_MoveTwoSignalCursor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaviva::bench
