#include "graph/time_panel.h"

#include <gtest/gtest.h>

#include "graph/tests/screen_recorder.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

using testing::callsNamed;
using testing::ScreenRecorder;

// Three samples over 0 .. 2 s reaching +-2: time -0.04 .. 2, values -2 .. 2,
// both steps 0.1.
PlotScale threeSamples() {
    const std::vector<double> t{0, 1, 2}, v{0, 2, -2};
    return makePlotScale(t, v, extremesOf(v));
}

TEST(TimePanel, FillFrameAxesThenGraduation) {
    ScreenRecorder rec;
    drawTimePanelGrid(rec.graphics, threeSamples());
    const auto trace = rec.take();
    const std::vector<std::string> head{
        "setfillstyle 1 3",   "bar 260 25 629 260",   "setcolor 12",          "setlinestyle 0 0 3",
        "line 260 25 629 25", "line 629 25 629 260",  "line 629 260 260 260", "line 260 260 260 25",
        "setcolor 5",         "line 260 143 629 143", "line 267 25 267 260",  "setlinestyle 0 0 1",
        "setcolor 12",
    };
    ASSERT_EQ(trace.size(), head.size() + 38 + 19);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + head.size()), head);
    // Value lines across the panel, upward from +0.1, then downward from -0.1.
    EXPECT_EQ(trace[13], "line 260 137 629 137");
    EXPECT_EQ(trace[13 + 18], "line 260 31 629 31");
    EXPECT_EQ(trace[13 + 19], "line 260 148 629 148");
    // Then time lines, bottom to top, from 0.1 s to 1.9 s.
    EXPECT_EQ(trace[13 + 38], "line 285 260 285 25");
    EXPECT_EQ(trace.back(), "line 611 260 611 25");
}

TEST(TimePanel, CurveJoinsTheStoredPositionsInYellow) {
    ScreenRecorder rec;
    drawCurve(rec.graphics, threeSamples());
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"setcolor 14", "setlinestyle 0 0 1",
                                                    "line 267 143 448 25", "line 448 25 629 260"}));
}

TEST(TimePanel, CaptionsCentredWithTheirScaleSteps) {
    ScreenRecorder rec;  // every character measures 6 pixels
    drawCaptions(rec.graphics, threeSamples(), toCp437("y = ƒ(t)"), "t [s]", "y");
    EXPECT_EQ(rec.take(), (std::vector<std::string>{
                              "setcolor 15",
                              "settextstyle 2 0 0",
                              R"~(textwidth "y = ƒ(t)" 48)~",
                              R"~(outtextxy 421 13 "y = ƒ(t)")~",
                              R"~(textwidth "t [s], (scala 1: 1.000E-01)" 162)~",
                              R"~(outtextxy 364 270 "t [s], (scala 1: 1.000E-01)")~",
                              "settextstyle 2 1 0",
                              R"~(textwidth "y, (scala 1: 1.000E-01)" 138)~",
                              R"~(outtextxy 258 74 "y, (scala 1: 1.000E-01)")~",
                              "settextstyle 2 0 0",
                          }));
}

TEST(TimePanel, ScaleCaptionIsCutAt255Characters) {
    EXPECT_EQ(scaleCaption("t [s]", 0.01), "t [s], (scala 1: 1.000E-02)");
    EXPECT_EQ(scaleCaption("y", 0.5), "y, (scala 1: 5.000E-01)");
    const std::string nearly(250, 'a');
    EXPECT_EQ(scaleCaption(nearly, 0.5), nearly + ", (sc");
    EXPECT_EQ(scaleCaption(std::string(300, 'a'), 0.5), std::string(255, 'a'));
}

}  // namespace
}  // namespace ondaviva
