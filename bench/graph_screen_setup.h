#pragma once

// The graph screens as the benchmarks and timings drive them: the software
// surface with its stroked font already loaded (as it is after the first
// screen), no sound, a fixed pair of sinusoids, and a cursor that walks back
// and forth over every sample.
#include <vector>

#include "graph/cursor_walk.h"
#include "model/plot_choice.h"
#include "model/sampling.h"
#include "platform/devices/console.h"
#include "platform/devices/platform.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/tests/test_keyboards.h"
#include "single_signal/single_signal_view.h"
#include "two_signal/two_signal_view.h"

namespace ondaviva::bench {

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::character(27)) {}
};

class NoSound final : public Speaker {
public:
    void sound(int) override {}
    void nosound() override {}
    void delay(int) override {}
};

struct Bench {
    NoKeys keys;
    Console console{keys};
    SoftwareGraphics graphics{console, {}};
    NoSound speaker;
    Platform platform{console, graphics, speaker};
    SampleTable table;
    const SinusoidSpec s1{10, 314.16, 30}, s2{5, 628.32, -45};

    explicit Bench(PlotChoice choice) {
        sampleSinusoids(table, choice, s1, s2, kMaxSamples);
        graphics.initgraph(9, 2, "");
        graphics.settextstyle(2, 0, 0);
        graphics.closegraph();
    }
    std::vector<double> t() const { return {table.t.begin(), table.t.end()}; }
    std::vector<double> y1() const { return {table.y1.begin(), table.y1.end()}; }
    std::vector<double> y2() const { return {table.y2.begin(), table.y2.end()}; }

    // The screens of one and of two sinusoids, not yet opened.
    SingleSignalView singleSignalView() const {
        return {s1, {t(), y1(), kMaxSamples}, {"y = f(t)", "t [s]", "y"}};
    }
    TwoSignalView twoSignalView() const {
        return {s1, s2, {t(), y1(), y2(), kMaxSamples}, {"y1(gialla) , y2(blue)", "t [s]", "y1,y2"}};
    }
};

// Opens a screen, puts cursor and panels at sample 0, closes the surface.
template <class View>
void openAndClose(Bench& b, const View& view) {
    view.open(b.graphics);
    CursorWalk walk(b.platform, view.scale(), [&](int k) { view.drawPanels(b.graphics, k); });
    walk.start();
    b.graphics.closegraph();
}

// The cursor of an opened screen, started at sample 0; each step() is one key
// press: right to the last sample, then left to the first, and again.
class BackAndForth {
public:
    template <class View>
    BackAndForth(Bench& b, const View& view)
        : scale_(view.scale()),
          walk_(b.platform, scale_, [&b, &view](int k) { view.drawPanels(b.graphics, k); }) {
        walk_.start();
    }
    void step() {
        if (walk_.index() == scale_.count - 1) direction_ = 75;
        if (walk_.index() == 0) direction_ = 77;
        walk_.handleKey(direction_);
    }

private:
    const PlotScale& scale_;
    CursorWalk walk_;
    int direction_ = 77;
};

}  // namespace ondaviva::bench
