// The two-signal graph screen through the headless runner.
#include <gtest/gtest.h>

#include "app/tests/graph_e2e.h"

namespace ondaviva::testing {
namespace {

// Two sinusoids (peak, rad/s, degrees each); the keys are typed on the graph
// screen, then the run ends at the continue question.
std::string pairEntry(const std::string& s1, const std::string& s2) {
    return "2\n" + s1 + s2;
}
const std::string kFast10 = "10\n314.16\n30\n", kFaster5 = "5\n628.32\n-45\n";

HeadlessRun pair(const std::string& s1, const std::string& s2, const std::string& graphKeys) {
    return runHeadless(pairEntry(s1, s2) + graphKeys + "<Esc>N\n");
}

TEST(TwoSignalScreenRun, BothSinusoidsOnOneScaleAreTheGoldenTrace) {
    const HeadlessRun run = pair(kFast10, kFaster5, "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Trace screen = graphScreen(run.trace);
    // The reviewed screen (also drawn by the screen's unit test): the frame
    // and axes of the larger sinusoid's range, 400 segments yellow and light
    // blue in turn, the captions, the Gauss panel with the joint label and
    // both vectors, the cursor on sinusoid 1, two loci, the bars either side
    // of the axis, thirteen readouts.
    EXPECT_TRUE(matchesGolden(screen, "two_signal_pair.trace"));

    std::size_t curves = 0;
    ASSERT_TRUE(hasBlock(screen, {"setlinestyle 0 0 1", "setcolor 14"}, &curves));
    for (std::size_t i = 0; i < 200; ++i) {
        ASSERT_EQ(screen[curves + 1 + 4 * i], "setcolor 14") << i;
        ASSERT_EQ(screen[curves + 3 + 4 * i], "setcolor 9") << i;
    }
    // The captions centred on the widths the font measured.
    const int wTitle = widthOf(screen, R"~("y1(gialla) , y2(blue)")~");
    const int wValue = widthOf(screen, R"~("y1,y2, (scala 1: 5.000E-01)")~");
    EXPECT_TRUE(hasBlock(screen, {"outtextxy " + std::to_string(centred(444.5, wTitle)) +
                                  " 13 \"y1(gialla) , y2(blue)\""}));
    EXPECT_TRUE(hasBlock(screen, {"outtextxy 258 " + std::to_string(centred(142.5, wValue)) +
                                  " \"y1,y2, (scala 1: 5.000E-01)\""}));
}

TEST(TwoSignalScreenRun, CursorWalksOnSinusoidOneAndBothReadoutsFollow) {
    const Trace screen = graphScreen(pair(kFast10, kFaster5, "<Right*2><Up>").trace);
    // The squares saved are those of sinusoid 1's samples, the rows of the single screen.
    EXPECT_EQ(named(screen, "getimage"), (Trace{"getimage 257 74 277 94", "getimage 259 67 279 87",
                                                "getimage 261 61 281 81"}));
    EXPECT_EQ(readoutsAt(screen, 290), (Trace{R"~("t = 0.00E+00 [s]")~", R"~("t = 2.00E-04 [s]")~",
                                              R"~("t = 4.00E-04 [s]")~"}));
    EXPECT_EQ(readoutsAt(screen, 305),
              (Trace{R"~("y1 = 5.00E+00")~", R"~("y1 = 5.53E+00")~", R"~("y1 = 6.05E+00")~"}));
    // y2 = 5 sin(628.32 t - 45 deg) at 0, 0.2 ms and 0.4 ms.
    EXPECT_EQ(readoutsAt(screen, 320),
              (Trace{R"~("y2 =-3.54E+00")~", R"~("y2 =-3.06E+00")~", R"~("y2 =-2.55E+00")~"}));
    EXPECT_EQ(named(screen, "putimage"), (Trace{"putimage 257 74 0", "putimage 259 67 0"}));
    EXPECT_EQ(named(screen, "sound"), Trace{"sound 220"});
}

TEST(TwoSignalScreenRun, SlowerSecondSinusoidSetsTheWindow) {
    // Sinusoid 2 is the slower one: the window is two of its periods, 0.04 s;
    // the cursor still walks on sinusoid 1 (peak 5, starting at -3.54).
    const Trace screen = graphScreen(pair(kFaster5, kFast10, "<Right*200>").trace);
    EXPECT_EQ(named(screen, "getimage").front(), "getimage 257 174 277 194");
    EXPECT_EQ(readoutsAt(screen, 290).back(), R"~("t = 4.00E-02 [s]")~");
    EXPECT_EQ(readoutsAt(screen, 305).front(), R"~("y1 =-3.54E+00")~");
    EXPECT_EQ(readoutsAt(screen, 320).front(), R"~("y2 = 5.00E+00")~");
    EXPECT_NE(widthOf(screen, R"~("t [s], (scala 1: 1.000E-03)")~"), 0);
}

TEST(TwoSignalScreenRun, EqualFrequencies) {
    // 100 rad/s both, peaks 2 and 3: a window of 0.12566 s and a range of +-3.
    const Trace screen = graphScreen(pair("2\n100\n0\n", "3\n100\n90\n", "").trace);
    EXPECT_NE(widthOf(screen, R"~("t [s], (scala 1: 1.000E-02)")~"), 0);
    EXPECT_NE(widthOf(screen, R"~("y1,y2, (scala 1: 1.000E-01)")~"), 0);
    // Sinusoid 2 starts at the top of the range; its vector points straight up.
    EXPECT_EQ(readoutsAt(screen, 320), Trace{R"~("y2 = 3.00E+00")~"});
    EXPECT_TRUE(hasBlock(screen, {"setcolor 9", "setlinestyle 0 1 3", "line 120 373 120 285"}));
}

TEST(TwoSignalScreenRun, NextPassWithOneSinusoidShowsTheSingleScreen) {
    const HeadlessRun run =
        runHeadless(pairEntry(kFast10, kFaster5) + "<Esc>S\n" + "1\n10\n314.16\n30\n<Esc>N\n");
    ASSERT_EQ(run.exitCode, 0);
    const Trace second = graphScreen(run.trace, 1);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(widthOf(second, R"~("y = ƒ(t)")~"), 0);
    EXPECT_EQ(readoutsAt(second, 315), Trace{R"~("y = 5.00E+00")~"});
    EXPECT_TRUE(readoutsAt(second, 320).empty());
    EXPECT_EQ(named(second, "putpixel").size(), 201u);
    // Same sinusoid, same picture as the single screen of a first pass.
    const Trace alone = graphScreen(runHeadless("1\n10\n314.16\n30\n<Esc>N\n").trace);
    EXPECT_EQ(second, alone);
}

TEST(TwoSignalScreenRun, CursorLeavesBothCurvesWhole) {
    // At sample 30 the light blue curve crosses the square under the cross.
    const HeadlessRun run = pair(kFast10, kFaster5, "<Snap><Right*30><Snap><Left><Right><Snap>");
    ASSERT_EQ(run.exitCode, 0);
    const IndexedImage atZero = readIndexedPng(run.snapDir / "001.png");
    EXPECT_TRUE(samePixels(readIndexedPng(run.snapDir / "002.png"),
                           readIndexedPng(run.snapDir / "003.png")));
    EXPECT_TRUE(samePixels(fixtureImage("two_signal_pair.png"), atZero));
}

}  // namespace
}  // namespace ondaviva::testing
