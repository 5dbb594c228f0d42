// The single-signal graph screen through the headless runner.
#include <gtest/gtest.h>

#include "app/tests/graph_e2e.h"

namespace ondaviva::testing {
namespace {

// One sinusoid: peak 10, 314.16 rad/s, 30 degrees; the keys are typed on
// the graph screen, then the run ends at the continue question.
const std::string kWorkedEntry = "1\n10\n314.16\n30\n";
HeadlessRun workedExample(const std::string& graphKeys) {
    return runHeadless(kWorkedEntry + graphKeys + "<Esc>N\n");
}

TEST(SingleSignalScreenRun, WholeScreenIsTheGoldenTrace) {
    const HeadlessRun run = workedExample("");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Trace screen = graphScreen(run.trace);
    // The reviewed screen, from initgraph to closegraph (also drawn by the
    // screen's unit test): fill, frame and axes, the value and time lines,
    // the curve, the captions, the Gauss panel, the cross cursor over its
    // saved square, the locus, the tip, the bar, the readouts, Esc.
    EXPECT_TRUE(matchesGolden(screen, "single_signal_worked_example.trace"));

    // The captions stand centred on the widths the font measured.
    const int wTitle = widthOf(screen, R"~("y = ƒ(t)")~");
    const int wTime = widthOf(screen, R"~("t [s], (scala 1: 1.000E-03)")~");
    const int wValue = widthOf(screen, R"~("y, (scala 1: 5.000E-01)")~");
    EXPECT_TRUE(hasBlock(screen, {"outtextxy " + std::to_string(centred(444.5, wTitle)) + " 13 \"y = ƒ(t)\""}));
    EXPECT_TRUE(hasBlock(screen, {"outtextxy " + std::to_string(centred(444.5, wTime)) +
                                  " 270 \"t [s], (scala 1: 1.000E-03)\""}));
    EXPECT_TRUE(hasBlock(screen, {"outtextxy 258 " + std::to_string(centred(142.5, wValue)) +
                                  " \"y, (scala 1: 5.000E-01)\""}));
    // Back on the text screen: the continue question, no more drawing.
    const Trace after(
        run.trace.begin() + static_cast<std::ptrdiff_t>(indexOf(run.trace, "closegraph")),
        run.trace.end());
    EXPECT_TRUE(named(after, "line").empty());
    EXPECT_EQ(run.textRows("final.txt")[23].find("Vuoi continuare ? (S/N) : "), 1u);
}

TEST(SingleSignalScreenRun, ReadoutsFollowTheCursor) {
    const Trace screen = graphScreen(workedExample("<Right*3><Left>").trace);
    EXPECT_EQ(readoutsAt(screen, 300), (Trace{R"~("t = 0.00E+00 [s]")~", R"~("t = 2.00E-04 [s]")~",
                                              R"~("t = 4.00E-04 [s]")~", R"~("t = 6.00E-04 [s]")~",
                                              R"~("t = 4.00E-04 [s]")~"}));
    EXPECT_EQ(readoutsAt(screen, 315),
              (Trace{R"~("y = 5.00E+00")~", R"~("y = 5.53E+00")~", R"~("y = 6.05E+00")~",
                     R"~("y = 6.53E+00")~", R"~("y = 6.05E+00")~"}));
    // Each move: erase at the old sample, draw at the new, panels, 1 ms pause.
    EXPECT_EQ(named(screen, "putimage"), (Trace{"putimage 257 74 0", "putimage 259 67 0",
                                                "putimage 261 61 0", "putimage 263 56 0"}));
    EXPECT_EQ(named(screen, "delay").size(), 4u);
}

TEST(SingleSignalScreenRun, EndsBeepAndRedrawOnTheSameSample) {
    const Trace screen = graphScreen(workedExample("<Left><Right*201>").trace);
    EXPECT_EQ(named(screen, "sound"), (Trace{"sound 220", "sound 220"}));
    // Left at sample 0: the beep, then the square of sample 0 back and saved again.
    std::size_t left = 0;
    ASSERT_TRUE(hasBlock(screen,
                         {"readkey 75", "sound 220", "delay 400", "nosound", "putimage 257 74 0",
                          "setlinestyle 0 1 1", "setcolor 15"},
                         &left));
    EXPECT_EQ(screen[left + 8], "getimage 257 74 277 94");
    // The 201st Right beeps and redraws sample 200.
    const Trace times = readoutsAt(screen, 300);
    ASSERT_EQ(times.size(), 1u + 1 + 201);
    EXPECT_EQ(times[times.size() - 2], R"~("t = 4.00E-02 [s]")~");
    EXPECT_EQ(times.back(), times[times.size() - 2]);
}

TEST(SingleSignalScreenRun, OtherKeysOnlyBeepOrDoNothing) {
    const Trace screen = graphScreen(workedExample("<Up><Down>mkhp\n<Tab>").trace);
    EXPECT_TRUE(hasBlock(screen, {"readkey 0", "readkey 72", "sound 220", "delay 400", "nosound",
                                  "readkey 0", "readkey 80", "sound 220", "delay 400", "nosound",
                                  "readkey 109", "readkey 107", "readkey 104", "readkey 112",
                                  "readkey 13", "readkey 9", "readkey 27", "closegraph"}));
    EXPECT_TRUE(named(screen, "putimage").empty());
    // Capital letters act as the arrows.
    const Trace letters = graphScreen(workedExample("MMKH").trace);
    EXPECT_EQ(named(letters, "putimage").size(), 3u);
    EXPECT_EQ(named(letters, "sound").size(), 1u);
}

TEST(SingleSignalScreenRun, CursorLeavesThePictureWhole) {
    const HeadlessRun run =
        workedExample("<Snap><Right*5><Snap><Left><Right><Snap><Right*195><Left*200><Snap>");
    ASSERT_EQ(run.exitCode, 0);
    const IndexedImage atZero = readIndexedPng(run.snapDir / "001.png");
    const IndexedImage atFive = readIndexedPng(run.snapDir / "002.png");
    EXPECT_TRUE(samePixels(atFive, readIndexedPng(run.snapDir / "003.png")));
    EXPECT_TRUE(samePixels(atZero, readIndexedPng(run.snapDir / "004.png")));
    EXPECT_FALSE(samePixels(atZero, atFive));
    // The reviewed picture of the worked example at sample 0.
    EXPECT_TRUE(samePixels(fixtureImage("single_signal_worked_example.png"), atZero));
}

TEST(SingleSignalScreenRun, LongWalkKeepsOneSavedBlock) {
    std::string walk;
    for (int i = 0; i < 5; ++i) walk += "<Right*200><Left*200>";
    const Trace screen = graphScreen(workedExample(walk).trace);
    const std::size_t saved = named(screen, "getimage").size();
    EXPECT_EQ(saved, 1u + 2000);
    EXPECT_EQ(named(screen, "imagesize").size(), saved);
    EXPECT_EQ(named(screen, "putimage").size(), saved - 1);  // the last one is freed on close
}

}  // namespace
}  // namespace ondaviva::testing
