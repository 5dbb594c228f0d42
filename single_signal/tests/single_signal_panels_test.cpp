#include "single_signal/single_signal_panels.h"

#include <gtest/gtest.h>

#include <utility>

#include "graph/tests/screen_recorder.h"
#include "model/sampling.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

using testing::callsNamed;
using testing::ScreenRecorder;

// Ym = 2, omega = 1, alpha = 0: the samples reach +-2, the origin of the
// angle panel is (120, 143).
struct QuarterWave {
    SinusoidSpec sinusoid{2, 1, 0};
    SampleTable table;
    PlotScale scale;
    QuarterWave() {
        sampleSinusoids(table, PlotChoice::OneSinusoid, sinusoid, {}, kMaxSamples);
        scale = makePlotScale(table.t, table.y1, extremesOf(table.y1));
    }
    std::vector<std::string> drawn(int k) {
        ScreenRecorder rec;
        drawSamplePanels(rec.graphics, scale, singleSignalLocus(scale, sinusoid, table.t),
                         singleReadoutLines(sinusoid, table.t[k], table.y1[k]), k);
        return rec.take();
    }
};

TEST(SingleSignalPanels, WholeDrawingAtSampleZero) {
    QuarterWave w;
    const auto trace = w.drawn(0);
    const std::vector<std::string> anglePanel{
        "setfillstyle 0 0",   "bar 0 0 245 265",     "setcolor 7",         "setlinestyle 0 1 1",
        "settextstyle 2 0 0", "line 120 25 120 260", "line 0 143 240 143",
    };
    const std::vector<std::string> afterLocus{
        "setcolor 14",
        "circle 240 143 5",
        "setlinestyle 0 1 3",
        "line 120 143 120 143",
        "setfillstyle 1 4",
        "bar 277 285 640 605",
        "setcolor 0",
        R"~(outtextxy 280 300 "t = 0.00E+00 [s]")~",
        "setcolor 14",
        R"~(outtextxy 280 315 "y = 0.00E+00")~",
        R"~(outtextxy 280 330 "Ω = 1.00E+00 [rad/s]")~",
        R"~(outtextxy 280 345 "α = 0.00E+00°")~",
        "setcolor 0",
        R"~(outtextxy 280 360 "Rappresentazione istantanea :")~",
        "setcolor 14",
        R"~(outtextxy 280 375 "y(t) = 2.00E+00* sin( 1.00E+00*t + 0.00E+00°)")~",
        "setcolor 0",
        R"~(outtextxy 280 390 "Rappres. vettoriale sul piano di Gauss :")~",
        "setcolor 14",
        R"~(outtextxy 280 405 "Y = ( 1.41E+00) + j*( 0.00E+00)")~",
        R"~(outtextxy 280 429 "  = ( 1.41E+00  0.00E+00° )")~",
        "setlinestyle 0 1 1",
        "line 400 439 405 425",
        "line 400 439 480 439",
    };
    ASSERT_EQ(trace.size(), anglePanel.size() + 201 + afterLocus.size());
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 7), anglePanel);
    EXPECT_EQ(std::vector<std::string>(trace.end() - afterLocus.size(), trace.end()), afterLocus);
    // The locus: one yellow dot per sample, level with its point on the curve.
    const auto dots = callsNamed(trace, "putpixel");
    ASSERT_EQ(dots.size(), 201u);
    EXPECT_EQ(dots[0], "putpixel 240 143 14");
    EXPECT_EQ(dots[25], "putpixel 120 25 14");
}

TEST(SingleSignalPanels, TipAndBarFollowTheSample) {
    QuarterWave w;
    const auto trace = w.drawn(25);  // a quarter period: the top of the circle
    EXPECT_EQ(callsNamed(trace, "circle"), std::vector<std::string>{"circle 120 25 5"});
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), "line 120 143 120 25") != trace.end());
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), R"~(outtextxy 280 315 "y = 2.00E+00")~") !=
                trace.end());
}

TEST(SingleSignalPanels, WorkedExampleReadoutsAtSampleZero) {
    SampleTable table;
    sampleSinusoids(table, PlotChoice::OneSinusoid, {10, 314.16, 30}, {}, kMaxSamples);
    const auto lines = singleReadoutLines({10, 314.16, 30}, table.t[0], table.y1[0]);
    EXPECT_EQ(fromCp437(lines[0].text), "t = 0.00E+00 [s]");
    EXPECT_EQ(fromCp437(lines[1].text), "y = 5.00E+00");
}

TEST(SingleSignalPanels, ReadoutTexts) {
    const auto lines = singleReadoutLines({10, 314.16, 30}, -0.001, -5);
    const std::vector<std::string> want{
        "t =-1.00E-03 [s]",
        "y =-5.00E+00",
        "Ω = 3.14E+02 [rad/s]",
        "α = 3.00E+01°",
        "Rappresentazione istantanea :",
        "y(t) = 1.00E+01* sin( 3.14E+02*t + 3.00E+01°)",
        "Rappres. vettoriale sul piano di Gauss :",
        "Y = ( 6.12E+00) + j*( 3.54E+00)",
        "  = ( 7.07E+00  3.00E+01° )",
    };
    ASSERT_EQ(lines.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(fromCp437(lines[i].text), want[i]);
    // Greek letters and the degree sign are single CP437 characters.
    EXPECT_EQ(lines[2].text.substr(0, 1), "\xEA");
    EXPECT_EQ(lines[3].text.substr(0, 1), "\xE0");
    EXPECT_EQ(lines[3].text.back(), '\xF8');
}

// The kept lines, walked forth and back over samples, stay the lines of the
// sample they were last asked for.
TEST(SingleSignalPanels, KeptReadoutsFollowTheSample) {
    const SinusoidSpec sinusoid{10, 314.16, 30};
    SingleReadouts kept(sinusoid);
    for (const auto& [t, v] : {std::pair{0.0, 5.0}, {-0.001, -5.0}, {1e-30, 1e+30}, {0.0, 5.0}}) {
        const auto want = singleReadoutLines(sinusoid, t, v);
        const auto lines = kept.at(t, v);
        ASSERT_EQ(lines.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(lines[i].row, want[i].row);
            EXPECT_EQ(lines[i].colour, want[i].colour);
            EXPECT_EQ(lines[i].text, want[i].text) << "line " << i << " at t = " << t;
        }
    }
}

}  // namespace
}  // namespace ondaviva
