// What the entry's check costs an answer: the table sampled and the graph
// screen it leads to tried whole (opening picture, cursor and panels at all
// 201 samples) on a graphics that draws nothing.
#include <benchmark/benchmark.h>

#include "dialogue/plot_guard.h"

namespace ondaviva::bench {
namespace {

constexpr int kCount = 201;

void BM_CheckSingleSignalAnswer(benchmark::State& state) {
    const SinusoidSpec s1{10, 314.16, 30};
    for (auto _ : state) benchmark::DoNotOptimize(sinusoid1Plots(s1, kCount));
}
BENCHMARK(BM_CheckSingleSignalAnswer)->Unit(benchmark::kMicrosecond);

void BM_CheckTwoSignalAnswer(benchmark::State& state) {
    const SinusoidSpec s1{1, 1, 0}, s2{101, 100, 0};
    for (auto _ : state) benchmark::DoNotOptimize(sinusoidPairPlots(s1, s2, kCount));
}
BENCHMARK(BM_CheckTwoSignalAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaviva::bench
