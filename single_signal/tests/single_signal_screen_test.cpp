#include "single_signal/single_signal_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graph/tests/screen_recorder.h"
#include "platform/trace/tests/golden_trace.h"
#include "model/sampling.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

using namespace testing;

const SinusoidSpec kWorked{10, 314.16, 30};

std::vector<std::string> runScreen(std::initializer_list<KeyEvent> keys,
                                   const std::string& timeLabel = "t [s]",
                                   Underneath underneath = Underneath::Blank) {
    SampleTable table;
    sampleSinusoids(table, PlotChoice::OneSinusoid, kWorked, {}, kMaxSamples);
    ScreenRecorder rec(underneath);
    rec.typeKeys(keys);
    showSingleSignalScreen(
        rec.platform, kWorked,
        {{table.t.begin(), table.t.end()}, {table.y1.begin(), table.y1.end()}, kMaxSamples},
        {toCp437("y = ƒ(t)"), timeLabel, "y"});
    return rec.take();
}

std::ptrdiff_t at(const std::vector<std::string>& trace, const std::string& line) {
    const auto it = std::find(trace.begin(), trace.end(), line);
    EXPECT_NE(it, trace.end()) << line;
    return it - trace.begin();
}

// The worked example's screen, drawn on the graphics every program draws on
// (the stroked font measuring its captions), is the reviewed trace the
// runner's end-to-end test also compares: every part, in order, to the end.
TEST(SingleSignalScreen, DrawsTheGoldenTrace) {
    const auto trace = runScreen({kEsc}, "t [s]", Underneath::Drawing);
    EXPECT_TRUE(matchesGolden(trace, "single_signal_worked_example.trace"));
}

TEST(SingleSignalScreen, ReadoutsFollowTheCursor) {
    const auto trace = runScreen({kRight, kRight, kLeft, kEsc});
    std::vector<std::string> readouts;
    for (const auto& l : callsNamed(trace, "outtextxy"))
        if (l.rfind("outtextxy 280 300 ", 0) == 0) readouts.push_back(l);
    EXPECT_EQ(readouts, (std::vector<std::string>{
                            R"~(outtextxy 280 300 "t = 0.00E+00 [s]")~",
                            R"~(outtextxy 280 300 "t = 2.00E-04 [s]")~",
                            R"~(outtextxy 280 300 "t = 4.00E-04 [s]")~",
                            R"~(outtextxy 280 300 "t = 2.00E-04 [s]")~",
                        }));
}

TEST(SingleSignalScreen, CaptionsGetOneSuffixOnEveryOpening) {
    const std::string label = "t [s]";
    const auto first = runScreen({kEsc}, label);
    const auto second = runScreen({kEsc}, label);
    EXPECT_EQ(label, "t [s]");
    EXPECT_EQ(first, second);
    EXPECT_EQ(at(first, R"~(outtextxy 364 270 "t [s], (scala 1: 1.000E-03)")~"),
              at(second, R"~(outtextxy 364 270 "t [s], (scala 1: 1.000E-03)")~"));
}

TEST(SingleSignalScreen, CountIsHeldToTheSamplesGiven) {
    ScreenRecorder rec;
    rec.typeKeys({kRight, kRight, kRight, kEsc});
    // Told 201 samples but handed three: the walk stops at the third.
    showSingleSignalScreen(rec.platform, {2, 1, 0}, {{0, 1, 2}, {0, 2, -2}, 201}, {"", "t", "y"});
    const auto trace = rec.take();
    EXPECT_EQ(callsNamed(trace, "sound").size(), 1u);
    EXPECT_EQ(callsNamed(trace, "putpixel").size(), 4u * 3);
}

}  // namespace
}  // namespace ondaviva
