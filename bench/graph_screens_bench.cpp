// What a graph screen costs on the software surface: opening it (ranges,
// stored positions, time and Gauss panels, the cursor and both sample
// panels at sample 0) and one cursor move (erase, draw, sample panels),
// without and with the recording the vector figures are made from attached
// (as the page always has it, and the runner with --svg or --pdf).
#include <benchmark/benchmark.h>

#include "bench/graph_screen_setup.h"
#include "platform/figures/drawing.h"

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

// recorded: 1 with a Drawing attached to the surface before the screen opens.
void BM_MoveSingleSignalCursor(benchmark::State& state) {
    Drawing drawing;  // outlives the surface that tells it
    Bench b(PlotChoice::OneSinusoid);
    if (state.range(0) == 1) b.graphics.setDrawingListener(&drawing);
    const SingleSignalView view = b.singleSignalView();
    view.open(b.graphics);
    walkBackAndForth(state, b, view);
    state.counters["ops"] = static_cast<double>(drawing.ops().size());
}
BENCHMARK(BM_MoveSingleSignalCursor)->Arg(0)->Arg(1)->ArgName("recorded")->Unit(benchmark::kMicrosecond);

void BM_OpenTwoSignalScreen(benchmark::State& state) {
    Bench b(PlotChoice::TwoSinusoids);
    for (auto _ : state) {
        const TwoSignalView view = b.twoSignalView();
        openAndClose(b, view);
    }
}
BENCHMARK(BM_OpenTwoSignalScreen)->Unit(benchmark::kMicrosecond);

void BM_MoveTwoSignalCursor(benchmark::State& state) {
    Drawing drawing;
    Bench b(PlotChoice::TwoSinusoids);
    if (state.range(0) == 1) b.graphics.setDrawingListener(&drawing);
    const TwoSignalView view = b.twoSignalView();
    view.open(b.graphics);
    walkBackAndForth(state, b, view);
    state.counters["ops"] = static_cast<double>(drawing.ops().size());
}
BENCHMARK(BM_MoveTwoSignalCursor)->Arg(0)->Arg(1)->ArgName("recorded")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaviva::bench
