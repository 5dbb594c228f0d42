#include "graph/cursor_walk.h"

#include <gtest/gtest.h>

#include "graph/tests/screen_recorder.h"

namespace ondaviva {
namespace {

using namespace testing;

// Three samples: (267, 143), (448, 25), (629, 260).
struct ThreeSampleWalk {
    ScreenRecorder rec;
    PlotScale scale;
    CursorWalk walk;
    ThreeSampleWalk()
        : scale(threeSampleScale()), walk(rec.platform, scale, [this](int k) {
              rec.log.line("panels " + std::to_string(k));
          }) {}
    static PlotScale threeSampleScale() {
        const std::vector<double> t{0, 1, 2}, v{0, 2, -2};
        return makePlotScale(t, v, extremesOf(v));
    }
};

TEST(CursorWalk, SavesTheSquareDrawsTheCrossAndRedrawsThePanels) {
    ThreeSampleWalk w;
    w.walk.start();
    w.walk.handleKey(77);
    EXPECT_EQ(w.rec.take(), (std::vector<std::string>{
                                "setlinestyle 0 1 1",
                                "setcolor 15",
                                "imagesize 257 133 277 153 445",
                                "getimage 257 133 277 153",
                                "line 258 143 276 143",
                                "line 267 134 267 152",
                                "panels 0",
                                "putimage 257 133 0",
                                "setlinestyle 0 1 1",
                                "setcolor 15",
                                "imagesize 438 15 458 35 445",
                                "getimage 438 15 458 35",
                                "line 439 25 457 25",
                                "line 448 16 448 34",
                                "panels 1",
                                "delay 1",
                            }));
    EXPECT_TRUE(w.walk.holdsBlock());
}

TEST(CursorWalk, KeysMoveBeepOrAreIgnored) {
    const struct {
        const char* what;
        std::vector<int> keys;
        int index, beeps, redraws;
    } cases[] = {
        {"Left at the first sample", {75}, 0, 1, 1},
        {"Right past the last sample", {77, 77, 77}, 2, 1, 3},
        {"Right then Left", {77, 75}, 0, 0, 2},
        {"Up and Down only beep", {72, 80}, 0, 2, 0},
        {"capital letters act as arrows", {'M', 'M', 'K', 'H'}, 1, 1, 3},
        {"small letters, Enter, the extended prefix", {'m', 'k', 'h', 'p', 13, 0}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ThreeSampleWalk w;
        w.walk.start();
        w.rec.take();
        for (int key : c.keys) w.walk.handleKey(key);
        const auto trace = w.rec.take();
        EXPECT_EQ(w.walk.index(), c.index) << c.what;
        EXPECT_EQ(callsNamed(trace, "sound").size(), std::size_t(c.beeps)) << c.what;
        EXPECT_EQ(callsNamed(trace, "panels").size(), std::size_t(c.redraws)) << c.what;
        EXPECT_EQ(callsNamed(trace, "delay 1").size(), std::size_t(c.redraws)) << c.what;
        EXPECT_EQ(callsNamed(trace, "putimage").size(), std::size_t(c.redraws)) << c.what;
    }
}

TEST(CursorWalk, AtAnEndItBeepsThenRedrawsOnTheSameSample) {
    ThreeSampleWalk w;
    w.walk.start();
    w.rec.take();
    w.walk.handleKey(75);
    const auto trace = w.rec.take();
    ASSERT_GE(trace.size(), 5u);
    EXPECT_EQ(
        std::vector<std::string>(trace.begin(), trace.begin() + 4),
        (std::vector<std::string>{"sound 220", "delay 400", "nosound", "putimage 257 133 0"}));
    EXPECT_EQ(callsNamed(trace, "getimage"), std::vector<std::string>{"getimage 257 133 277 153"});
}

TEST(CursorLoop, ReadsKeysUntilEscThenClosesTheSurface) {
    ScreenRecorder rec;
    const PlotScale scale = ThreeSampleWalk::threeSampleScale();
    rec.typeKeys({kRight, kRight, kUp, KeyEvent::character('x'), kEsc, kRight});
    runCursorLoop(rec.platform, scale, [&](int k) { rec.log.line("panels " + std::to_string(k)); });
    const auto trace = rec.take();
    EXPECT_EQ(callsNamed(trace, "panels"),
              (std::vector<std::string>{"panels 0", "panels 1", "panels 2"}));
    EXPECT_EQ(callsNamed(trace, "readkey"),
              (std::vector<std::string>{"readkey 0", "readkey 77", "readkey 0", "readkey 77",
                                        "readkey 0", "readkey 72", "readkey 120", "readkey 27"}));
    EXPECT_EQ(trace.back(), "closegraph");
    EXPECT_EQ(rec.keyboard.keys.size(), 1u);  // nothing is read after Esc
}

// Keeps what a walk watcher is shown, and the index at each redraw.
struct WatcherLog : WalkWatcher {
    const WalkView* view = nullptr;
    int calls = 0;
    void walkShown(const WalkView* v) override {
        view = v;
        ++calls;
    }
};

TEST(CursorLoop, TellsTheWalkWatcherWhereTheCursorWalksUntilTheWalkIsOver) {
    ScreenRecorder rec;
    WatcherLog watcher;
    rec.platform.walkWatcher = &watcher;
    const PlotScale scale = ThreeSampleWalk::threeSampleScale();
    rec.typeKeys({kRight, kRight, kRight, kLeft, kEsc});
    std::vector<int> seen;
    runCursorLoop(rec.platform, scale, [&](int) {
        if (watcher.view) seen.push_back(watcher.view->index);
    });
    // Shown after the first panels, the index following every move (the
    // third Right stays at the end); told nullptr after Esc.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(watcher.calls, 2);
    EXPECT_EQ(watcher.view, nullptr);
    // Nothing of the trace is different for the watcher.
    ScreenRecorder plain;
    plain.typeKeys({kRight, kRight, kRight, kLeft, kEsc});
    runCursorLoop(plain.platform, scale, [&](int) {});
    EXPECT_EQ(plain.take(), rec.take());
}

TEST(CursorLoop, ShowsTheWatcherTheSampleColumnsAndTheTimePanel) {
    ScreenRecorder rec;
    struct : WalkWatcher {
        std::vector<std::int16_t> columns;
        int box[4] = {};
        void walkShown(const WalkView* v) override {
            if (!v) return;
            columns.assign(v->columns.begin(), v->columns.end());
            box[0] = v->left, box[1] = v->top, box[2] = v->right, box[3] = v->bottom;
        }
    } watcher;
    rec.platform.walkWatcher = &watcher;
    const PlotScale scale = ThreeSampleWalk::threeSampleScale();
    rec.typeKeys({kEsc});
    runCursorLoop(rec.platform, scale, [](int) {});
    EXPECT_EQ(watcher.columns, (std::vector<std::int16_t>{267, 448, 629}));
    EXPECT_EQ(std::vector<int>(watcher.box, watcher.box + 4), (std::vector<int>{260, 25, 629, 260}));
}

}  // namespace
}  // namespace ondaviva
