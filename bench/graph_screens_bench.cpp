// What a graph screen costs on the software surface: opening it (ranges,
// stored positions, time and Gauss panels, the cursor and both sample
// panels at sample 0) and one cursor move (erase, draw, sample panels).
#include <benchmark/benchmark.h>

#include "graph1/cursor_walk.h"
#include "graph1/single_signal_view.h"
#include "graph2/two_signal_view.h"
#include "model/sampling.h"
#include "platform/tests/test_keyboards.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/software_graphics.h"

namespace ondaviva {
namespace {

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::character(27)) {}
};

class NoSound final : public Speaker {
public:
    void sound(int) override {}
    void nosound() override {}
    void delay(int) override {}
};

// A surface with its font already loaded, as it is after the first screen.
struct Bench {
    NoKeys keys;
    Console console{keys};
    SoftwareGraphics graphics{console, {}};
    NoSound speaker;
    Platform platform{console, graphics, speaker};
    SampleTable table;
    const SinusoidSpec s1{10, 314.16, 30}, s2{5, 628.32, -45};

    explicit Bench(const char* choice) {
        sampleSinusoids(table, choice, s1, s2, kMaxSamples);
        graphics.initgraph(9, 2, "");
        graphics.settextstyle(2, 0, 0);
        graphics.closegraph();
    }
    std::vector<double> t() const { return {table.t.begin(), table.t.end()}; }
    std::vector<double> y1() const { return {table.y1.begin(), table.y1.end()}; }
    std::vector<double> y2() const { return {table.y2.begin(), table.y2.end()}; }
};

template <class View>
void openAndClose(Bench& b, const View& view) {
    view.open(b.graphics);
    CursorWalk walk(b.platform, view.scale(), [&](int k) { view.drawPanels(b.graphics, k); });
    walk.start();
    b.graphics.closegraph();
}

// Walks right to the last sample, then left to the first, one key per iteration.
void walkBackAndForth(benchmark::State& state, Bench& b, const PlotScale& scale,
                      CursorWalk::PanelDrawer panels) {
    CursorWalk walk(b.platform, scale, std::move(panels));
    walk.start();
    int direction = 77;
    for (auto _ : state) {
        if (walk.index() == scale.count - 1) direction = 75;
        if (walk.index() == 0) direction = 77;
        walk.handleKey(direction);
        benchmark::DoNotOptimize(b.graphics.revision());
    }
}

void BM_OpenSingleSignalScreen(benchmark::State& state) {
    Bench b("1a");
    for (auto _ : state) {
        const SingleSignalView view(b.s1, b.t(), b.y1(), kMaxSamples, "y = f(t)", "t [s]", "y");
        openAndClose(b, view);
    }
}
BENCHMARK(BM_OpenSingleSignalScreen)->Unit(benchmark::kMicrosecond);

void BM_MoveSingleSignalCursor(benchmark::State& state) {
    Bench b("1a");
    const SingleSignalView view(b.s1, b.t(), b.y1(), kMaxSamples, "y = f(t)", "t [s]", "y");
    view.open(b.graphics);
    walkBackAndForth(state, b, view.scale(), [&](int k) { view.drawPanels(b.graphics, k); });
}
BENCHMARK(BM_MoveSingleSignalCursor)->Unit(benchmark::kMicrosecond);

void BM_OpenTwoSignalScreen(benchmark::State& state) {
    Bench b("2a");
    for (auto _ : state) {
        const TwoSignalView view(b.s1, b.s2, b.t(), b.y1(), b.y2(), kMaxSamples,
                                 "y1(gialla) , y2(blue)", "t [s]", "y1,y2");
        openAndClose(b, view);
    }
}
BENCHMARK(BM_OpenTwoSignalScreen)->Unit(benchmark::kMicrosecond);

void BM_MoveTwoSignalCursor(benchmark::State& state) {
    Bench b("2a");
    const TwoSignalView view(b.s1, b.s2, b.t(), b.y1(), b.y2(), kMaxSamples,
                             "y1(gialla) , y2(blue)", "t [s]", "y1,y2");
    view.open(b.graphics);
    walkBackAndForth(state, b, view.scale(), [&](int k) { view.drawPanels(b.graphics, k); });
}
BENCHMARK(BM_MoveTwoSignalCursor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondaviva
