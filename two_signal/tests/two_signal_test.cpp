#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "graph/angle_panel.h"
#include "graph/tests/screen_recorder.h"
#include "platform/trace/tests/golden_trace.h"
#include "model/sampling.h"
#include "platform/text/cp437.h"
#include "two_signal/two_signal_panels.h"
#include "two_signal/two_signal_screen.h"
#include "two_signal/two_signal_view.h"

namespace ondaviva {
namespace {

using namespace testing;

struct Pair {
    SinusoidSpec s1, s2;
    SampleTable table;
    Pair(SinusoidSpec a, SinusoidSpec b) : s1(a), s2(b) {
        sampleSinusoids(table, PlotChoice::TwoSinusoids, s1, s2, kMaxSamples);
    }
    std::vector<double> t() const { return {table.t.begin(), table.t.end()}; }
    std::vector<double> y1() const { return {table.y1.begin(), table.y1.end()}; }
    std::vector<double> y2() const { return {table.y2.begin(), table.y2.end()}; }
    TwoSignalState state() const {
        return makeTwoSignalState(s1, s2, {t(), y1(), y2(), kMaxSamples});
    }
    std::vector<std::string> screen(std::initializer_list<KeyEvent> keys,
                                    Underneath underneath = Underneath::Blank) const {
        ScreenRecorder rec(underneath);
        rec.typeKeys(keys);
        showTwoSignalScreen(rec.platform, s1, s2, {t(), y1(), y2(), kMaxSamples},
                            {"y1(gialla) , y2(blue)", "t [s]", "y1,y2"});
        return rec.take();
    }
};

bool has(const std::vector<std::string>& trace, const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
}

TEST(TwoSignalScale, OneValueRangeCoversBoth) {
    const struct {
        std::vector<double> y1, y2;
        double low, high;
    } cases[] = {
        {{1, -1, 0.5}, {3, -3, 0}, -3, 3},
        {{-1, 2}, {0.5, 0.25}, -1, 2},
        {{2, 3}, {4, 5}, -0.3, 5},  // all above 0: widened past it
    };
    for (const auto& c : cases) {
        const ValueExtremes e = jointExtremes(c.y1, c.y2);
        PlotScale s;
        settleValueRange(s, e);
        EXPECT_DOUBLE_EQ(s.valueLow, c.low);
        EXPECT_DOUBLE_EQ(s.valueHigh, c.high);
    }
}

TEST(TwoSignalScale, LargerSinusoidSetsTheStepAndTheRowsOfBothAreStored) {
    // Peaks 1 and 3 at 90 degrees: range -3 .. 3, step 0.1; both start at their peak.
    const Pair p({1, 1, 90}, {3, 1, 90});
    const TwoSignalState st = p.state();
    EXPECT_DOUBLE_EQ(st.scale.valueLow, -3);
    EXPECT_DOUBLE_EQ(st.scale.valueHigh, 3);
    EXPECT_DOUBLE_EQ(st.scale.valueStep, 0.1);
    EXPECT_EQ(st.scale.sampleY[0], valueToY(st.scale, 1));
    EXPECT_EQ(st.sampleY2[0], 25);
}

TEST(TwoSignalScreen, BothCurvesSegmentBySegmentThenCaptionsAndBothVectors) {
    // alpha 0 and 90, peaks 2, equal frequencies: range -2 .. 2.
    const Pair p({2, 1, 0}, {2, 1, 90});
    const TwoSignalState st = p.state();
    const auto trace = p.screen({kEsc});
    auto segment = [&](const std::array<std::int16_t, kMaxSamples>& rows) {
        const PlotScale& s = st.scale;
        return "line " + std::to_string(s.sampleX[0]) + " " + std::to_string(rows[0]) + " " +
               std::to_string(s.sampleX[1]) + " " + std::to_string(rows[1]);
    };
    const auto start = std::find(trace.begin(), trace.end(), "setlinestyle 0 0 1");
    const auto curve = std::find(start + 1, trace.end(), "setlinestyle 0 0 1");
    ASSERT_NE(curve, trace.end());
    EXPECT_EQ(std::vector<std::string>(curve + 1, curve + 5),
              (std::vector<std::string>{"setcolor 14", segment(st.scale.sampleY), "setcolor 9",
                                        segment(st.sampleY2)}));
    EXPECT_EQ(std::count(curve, trace.end(), "setcolor 9"),
              200 + 1 + 1 + 4);  // curve, vector, tip, readout runs
    // Captions as given, each with its one scale suffix.
    EXPECT_TRUE(has(trace, R"~(outtextxy 382 13 "y1(gialla) , y2(blue)")~"));
    EXPECT_TRUE(has(trace, R"~(outtextxy 364 270 "t [s], (scala 1: 1.000E+00)")~"));
    EXPECT_TRUE(has(trace, R"~(textwidth "y1,y2, (scala 1: 1.000E-01)" 162)~"));
    // Gauss panel: arrowhead at 0.75 of the joint range's top, the two labels, two vectors.
    const std::vector<std::string> gauss{
        "line 210 294 220 299",
        "line 210 294 210 304",
        "setcolor 15",
        R"~(outtextxy 230 363 "reale")~",
        R"~(outtextxy 125 267 "immag")~",
        R"~(outtextxy 225 299 "Ω1,Ω2")~",
        "setcolor 14",
        "setlinestyle 0 1 3",
        "line 120 373 220 373",
        "setcolor 9",
        "setlinestyle 0 1 3",
        "line 120 373 120 285",
    };
    const auto g = std::search(trace.begin(), trace.end(), gauss.begin(), gauss.end());
    EXPECT_NE(g, trace.end());
}

// The pair's screen, drawn on the graphics every program draws on, is the
// reviewed trace the runner's end-to-end test also compares.
TEST(TwoSignalScreen, DrawsTheGoldenTrace) {
    const Pair p({10, 314.16, 30}, {5, 628.32, -45});
    EXPECT_TRUE(matchesGolden(p.screen({kEsc}, Underneath::Drawing), "two_signal_pair.trace"));
}

TEST(TwoSignalPanels, TwoTipsTwoBarsThirteenLines) {
    const Pair p({10, 314.16, 30}, {5, 628.32, -45});
    const TwoSignalState st = p.state();
    ScreenRecorder rec;
    drawTwoSignalPanels(rec.graphics, st, twoSignalReadoutLines(st, 0), 0);
    const auto trace = rec.take();
    ASSERT_EQ(callsNamed(trace, "putpixel").size(), 2u * 201);
    // Drawn alone, the panels at sample 0 are the screen's own, line for
    // line: the loci, the tips and bars, the thirteen readouts.
    EXPECT_TRUE(standsInGolden(trace, "two_signal_pair.trace"));
    const int cx0 = angleAxisColumn(st.scale);
    const std::string zero = std::to_string(st.scale.valueZeroY);
    // Sinusoid 2's tip and bar stand where its first sample is, right of the axis.
    EXPECT_TRUE(std::find(trace.begin(), trace.end(),
                          "circle " + std::to_string(valueToPlaneX(st.scale, 5 * std::cos(-45 * 3.142 / 180))) +
                              " " + std::to_string(st.sampleY2[0]) + " 5") != trace.end());
    EXPECT_TRUE(has(trace, "line " + std::to_string(cx0 + 1) + " " + zero + " " + std::to_string(cx0 + 1) +
                               " " + std::to_string(st.sampleY2[0])));
    // Sinusoid 1's bar stands left of the axis, then the style goes back to thin.
    const std::string bar1 = "line " + std::to_string(cx0 - 1) + " " + zero + " " +
                             std::to_string(cx0 - 1) + " " + std::to_string(st.scale.sampleY[0]);
    const auto b1 = std::find(trace.begin(), trace.end(), bar1);
    ASSERT_NE(b1, trace.end());
    EXPECT_EQ(*(b1 + 1), "setlinestyle 0 1 1");
}

// The kept lines, walked forth and back over samples, stay the lines of the
// sample they were last asked for.
TEST(TwoSignalPanels, KeptReadoutsFollowTheSample) {
    const Pair p({10, 314.16, 30}, {5, 628.32, -45});
    const TwoSignalState st = p.state();
    TwoSignalReadouts kept(st);
    for (const int k : {0, 1, 200, 57, 0}) {
        const auto want = twoSignalReadoutLines(st, k);
        const auto lines = kept.at(st, k);
        ASSERT_EQ(lines.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(lines[i].row, want[i].row);
            EXPECT_EQ(lines[i].colour, want[i].colour);
            EXPECT_EQ(lines[i].text, want[i].text) << "line " << i << " at sample " << k;
        }
    }
}

TEST(TwoSignalScreen, CursorWalksOnSinusoidOneAndBothReadoutsFollow) {
    // Sinusoid 2 is the slower one here: the window is two of its periods.
    const Pair p({5, 628.32, -45}, {10, 314.16, 30});
    const TwoSignalState st = p.state();
    const auto trace = p.screen({kRight, kRight, kUp, kEsc});
    const auto boxes = callsNamed(trace, "getimage");
    ASSERT_EQ(boxes.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const int cx = st.scale.sampleX[k], cy = st.scale.sampleY[k];
        EXPECT_EQ(boxes[k], "getimage " + std::to_string(cx - 10) + " " + std::to_string(cy - 10) +
                                " " + std::to_string(cx + 10) + " " + std::to_string(cy + 10));
    }
    std::vector<std::string> y2;
    for (const auto& l : callsNamed(trace, "outtextxy"))
        if (l.rfind("outtextxy 280 320 ", 0) == 0) y2.push_back(l);
    ASSERT_EQ(y2.size(), 3u);  // Up only beeps: no fourth drawing
    EXPECT_EQ(y2[0], R"~(outtextxy 280 320 "y2 = 5.00E+00")~");
    EXPECT_NE(y2[1], y2[0]);
    EXPECT_EQ(callsNamed(trace, "sound"), std::vector<std::string>{"sound 220"});
    EXPECT_EQ(trace.back(), "closegraph");
}

TEST(TwoSignalScreen, IdenticalSinusoidsDrawTheBlueOverTheYellow) {
    const Pair p({2, 100, 0}, {2, 100, 0});
    const TwoSignalState st = p.state();
    EXPECT_EQ(st.sampleY2, st.scale.sampleY);
    const auto trace = p.screen({kEsc});
    // Each blue segment right after the yellow one it covers.
    const auto yellow = std::find(trace.begin(), trace.end(), "setcolor 14");
    ASSERT_NE(yellow, trace.end());
    EXPECT_EQ(*(yellow + 2), "setcolor 9");
    EXPECT_EQ(*(yellow + 3), *(yellow + 1));
}

}  // namespace
}  // namespace ondaviva
