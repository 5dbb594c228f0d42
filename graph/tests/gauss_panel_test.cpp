#include "graph/gauss_panel.h"

#include <gtest/gtest.h>

#include "graph/tests/screen_recorder.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

using testing::scaleWithRanges;
using testing::ScreenRecorder;

TEST(GaussPanel, AxesArcLabelsAndVector) {
    ScreenRecorder rec;
    const PlotScale s = scaleWithRanges(-0.04, 2, -2, 2);
    drawGaussPlane(rec.graphics, s, 2, toCp437("Ω"));
    drawGaussVector(rec.graphics, s, {2, 1, 0}, 14);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{
                              "setcolor 7",
                              "line 0 373 240 373",
                              "line 120 267 120 479",
                              "line 240 373 235 376",
                              "line 240 373 235 370",
                              "line 120 267 117 272",
                              "line 120 267 123 272",
                              "arc 120 373 20 41 120",
                              "line 210 294 220 299",
                              "line 210 294 210 304",
                              "setcolor 15",
                              R"~(outtextxy 230 363 "reale")~",
                              R"~(outtextxy 125 267 "immag")~",
                              R"~(outtextxy 225 299 "Ω")~",
                              "setcolor 14",
                              "setlinestyle 0 1 3",
                              "line 120 373 220 373",
                          }));
}

TEST(GaussPanel, VectorEndFollowsTheInitialArgument) {
    const PlotScale s = scaleWithRanges(-0.04, 2, -2, 2);
    const struct {
        double alpha;
        const char* end;
    } cases[] = {
        {0, "220 373"}, {90, "120 285"}, {45, "191 311"}, {180, "20 373"}, {-90, "120 461"},
    };
    for (const auto& c : cases) {
        ScreenRecorder rec;
        drawGaussVector(rec.graphics, s, {2, 1, c.alpha}, 9);
        EXPECT_EQ(rec.take(), (std::vector<std::string>{"setcolor 9", "setlinestyle 0 1 3",
                                                        std::string("line 120 373 ") + c.end}))
            << c.alpha;
    }
}

TEST(GaussPanel, LabelsStandAtTheOriginWhereverItIs) {
    ScreenRecorder rec;  // values 0 .. 3: the origin sits at the lower left corner
    drawGaussPlane(rec.graphics, scaleWithRanges(-0.04, 2, 0, 3), 3, "W");
    const auto trace = rec.take();
    EXPECT_EQ(trace[7], "arc 0 479 20 41 0");
    EXPECT_EQ(trace[11], R"~(outtextxy 230 469 "reale")~");
    EXPECT_EQ(trace[12], R"~(outtextxy 5 267 "immag")~");
}

}  // namespace
}  // namespace ondaviva
