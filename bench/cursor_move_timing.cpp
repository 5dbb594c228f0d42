// The time of one cursor move on each graph screen, timed with the steady
// clock alone so the same program runs natively and as WebAssembly under
// node (bench/cursor-move-wasm.sh compares the two).
//
// Usage: cursor_move_timing [MOVES]   (default 1000)
// Each screen is timed in five rounds of MOVES key presses; the median round
// is printed, one line per screen: "one signal: X us per move", "two
// signals: ...", so a busy moment of the machine does not make the figure;
// then both again with the recording the vector figures are made from
// attached, as the page has it: "one signal, recorded: ...".
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/graph_screen_setup.h"
#include "platform/figures/drawing.h"

namespace ondaviva::bench {
namespace {

// Microseconds per move in the median of five rounds of `moves` key
// presses, after one warm-up walk over every sample.
template <class View>
double microsecondsPerMove(Bench& b, const View& view, long moves) {
    view.open(b.graphics);
    BackAndForth walk(b, view);
    for (int i = 0; i < 2 * kMaxSamples; ++i) walk.step();
    std::array<double, 5> rounds{};
    for (double& round : rounds) {
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < moves; ++i) walk.step();
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        round = elapsed.count() / static_cast<double>(moves);
    }
    b.graphics.closegraph();
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

}  // namespace
}  // namespace ondaviva::bench

int main(int argc, char** argv) {
    using namespace ondaviva::bench;
    const long moves = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    if (moves <= 0) {
        std::fprintf(stderr, "usage: cursor_move_timing [MOVES]\n");
        return 2;
    }
    for (const bool recorded : {false, true}) {
        const char* tail = recorded ? ", recorded" : "";
        {
            ondaviva::Drawing drawing;  // outlives the surface that tells it
            Bench b(ondaviva::PlotChoice::OneSinusoid);
            if (recorded) b.graphics.setDrawingListener(&drawing);
            const auto view = b.singleSignalView();
            std::printf("one signal%s: %.2f us per move\n", tail, microsecondsPerMove(b, view, moves));
        }
        {
            ondaviva::Drawing drawing;
            Bench b(ondaviva::PlotChoice::TwoSinusoids);
            if (recorded) b.graphics.setDrawingListener(&drawing);
            const auto view = b.twoSignalView();
            std::printf("two signals%s: %.2f us per move\n", tail, microsecondsPerMove(b, view, moves));
        }
    }
    return 0;
}
