// What an SVG and a PDF figure of a graph screen cost (the cursor walked 37
// samples, as a teacher would leave it; the file's size as a counter), and
// what the CSV of its 201 samples costs; and what the recording costs per
// call as it grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// One cursor move as the recording sees it (the square saved, a cross and a
// tip drawn in it, the square put back, a panel's bar and text drawn again)
// on a recording already holding `ops` other ops all over the surface: the
// time per move should not grow with them.
void BM_RecordingOfACursorMove(benchmark::State& state) {
    Drawing d;
    d.cleared(0);
    const auto ops = static_cast<int>(state.range(0));
    for (int i = 0; i < ops; ++i) {
        const int x = (i * 37) % 600, y = (i * 53) % 440;
        if (i % 2)
            d.pixel(x, y, static_cast<std::uint8_t>(1 + i % 14));
        else
            d.line(x, y, x + 30, y + i % 40, static_cast<std::uint8_t>(1 + i % 14), false);
    }
    std::vector<std::uint8_t> square(4 + 21 * 21, 0), surface(640 * 480, 0);
    square[0] = 21, square[2] = 21;
    int k = 0;
    for (auto _ : state) {
        const int x = 20 + k % 580;
        k = (k + 3) % 1160;
        d.imageSaved(x - 10, 200, x + 10, 220, square.data());
        d.line(x - 10, 210, x + 10, 210, 15, false);
        d.line(x, 200, x, 220, 15, false);
        d.circle(x, 210, 3, 14, false);
        d.imagePut(x - 10, 200, x + 10, 220, square.data(), true, surface.data());
        d.bar(277, 285, 639, 400, 4);
        d.text(280, 290, false, "t = 5.03E-03 [s]", 0, nullptr, 1);
    }
    state.counters["ops"] = static_cast<double>(d.ops().size());
}
BENCHMARK(BM_RecordingOfACursorMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaviva
