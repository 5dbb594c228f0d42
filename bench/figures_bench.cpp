// What an SVG and a PDF figure of a graph screen cost (the cursor walked 37
// samples, as a teacher would leave it; the file's size as a counter), and
// what the CSV of its 201 samples costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/graph_screen_setup.h"
#include "platform/devices/theme.h"
#include "platform/figures/drawing.h"
#include "platform/figures/figures.h"
#include "platform/figures/sample_csv.h"

namespace ondaviva {
namespace {

// A graph screen (1 or 2 sinusoids) drawn into a recording, its cursor
// walked, and what it shows.
struct RecordedScreen {
    bench::Bench b;
    Drawing drawing;
    ShownSamples shown;

    explicit RecordedScreen(bool two) : b(two ? PlotChoice::TwoSinusoids : PlotChoice::OneSinusoid) {
        b.graphics.setDrawingListener(&drawing);
        shown.t = b.t();
        shown.sinusoids.push_back({b.s1.peak, b.s1.omega, b.s1.alpha});
        shown.y.push_back(b.y1());
        if (two) {
            shown.sinusoids.push_back({b.s2.peak, b.s2.omega, b.s2.alpha});
            shown.y.push_back(b.y2());
        }
        auto walk = [&](const auto& view) {
            view.open(b.graphics);
            bench::BackAndForth cursor(b, view);
            for (int i = 0; i < 37; ++i) cursor.step();
        };
        if (two)
            walk(b.twoSignalView());
        else
            walk(b.singleSignalView());
    }
};

void figureBench(benchmark::State& state, FigureFormat format) {
    const auto screen = std::make_unique<RecordedScreen>(state.range(0) == 2);
    const auto theme = state.range(1) == 1 ? Theme::Print : Theme::Standard;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string figure = graphScreenFigure(format, screen->drawing, themePalette(theme),
                                                     graphScreenCaption(&screen->shown));
        bytes = figure.size();
        benchmark::DoNotOptimize(figure.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SvgFigureOfGraphScreen(benchmark::State& state) {
    figureBench(state, FigureFormat::Svg);
}
BENCHMARK(BM_SvgFigureOfGraphScreen)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"sinusoids", "print"})
    ->Unit(benchmark::kMicrosecond);

void BM_PdfFigureOfGraphScreen(benchmark::State& state) {
    figureBench(state, FigureFormat::Pdf);
}
BENCHMARK(BM_PdfFigureOfGraphScreen)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"sinusoids", "print"})
    ->Unit(benchmark::kMicrosecond);

void BM_SamplesCsv(benchmark::State& state) {
    const auto screen = std::make_unique<RecordedScreen>(state.range(0) == 2);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string csv = sampleCsv(screen->shown, state.range(1) == 1);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SamplesCsv)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"sinusoids", "comma"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaviva
