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

TEST(SingleSignalScreenRun, WholeScreenInOrder) {
    const HeadlessRun run = workedExample("");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Trace screen = graphScreen(run.trace);
    ASSERT_FALSE(screen.empty());

    // Fill, frame, thick axes on the row of 0 and the column of t = 0.
    const Trace opening{
        R"~(initgraph 9 2 "")~", "setfillstyle 1 3",
        "bar 260 25 629 260",    "setcolor 12",
        "setlinestyle 0 0 3",    "line 260 25 629 25",
        "line 629 25 629 260",   "line 629 260 260 260",
        "line 260 260 260 25",   "setcolor 5",
        "line 260 143 629 143",  "line 267 25 267 260",
        "setlinestyle 0 0 1",    "setcolor 12",
    };
    ASSERT_GT(screen.size(), opening.size());
    EXPECT_EQ(Trace(screen.begin(), screen.begin() + opening.size()), opening);

    // 19 + 19 value lines by 0.5 across the panel, then 39 time lines by 1 ms.
    const std::size_t curve = indexOf(screen, "setcolor 14");
    ASSERT_EQ(curve, opening.size() + 38 + 39);
    EXPECT_EQ(screen[14], "line 260 137 629 137");
    EXPECT_EQ(screen[14 + 38], "line 276 260 276 25");
    // The curve: 200 yellow segments from sample 0 at (267, 84) to column 629.
    EXPECT_EQ(screen[curve + 1], "setlinestyle 0 0 1");
    EXPECT_EQ(screen[curve + 2].rfind("line 267 84 ", 0), 0u) << screen[curve + 2];
    EXPECT_EQ(screen[curve + 201].rfind("line ", 0), 0u);
    EXPECT_NE(screen[curve + 201].find(" 629 "), std::string::npos) << screen[curve + 201];
    EXPECT_EQ(screen[curve + 202], "setcolor 15");

    // Captions centred on the widths the font measured.
    const int wTitle = widthOf(screen, R"~("y = ƒ(t)")~");
    const int wTime = widthOf(screen, R"~("t [s], (scala 1: 1.000E-03)")~");
    const int wValue = widthOf(screen, R"~("y, (scala 1: 5.000E-01)")~");
    EXPECT_TRUE(hasBlock(
        screen, {
                    "setcolor 15",
                    "settextstyle 2 0 0",
                    "textwidth \"y = ƒ(t)\" " + std::to_string(wTitle),
                    "outtextxy " + std::to_string(centred(444.5, wTitle)) + " 13 \"y = ƒ(t)\"",
                    "textwidth \"t [s], (scala 1: 1.000E-03)\" " + std::to_string(wTime),
                    "outtextxy " + std::to_string(centred(444.5, wTime)) +
                        " 270 \"t [s], (scala 1: 1.000E-03)\"",
                    "settextstyle 2 1 0",
                    "textwidth \"y, (scala 1: 5.000E-01)\" " + std::to_string(wValue),
                    "outtextxy 258 " + std::to_string(centred(142.5, wValue)) +
                        " \"y, (scala 1: 5.000E-01)\"",
                    "settextstyle 2 0 0",
                    // The Gauss panel follows at once.
                    "setcolor 7",
                    "line 0 373 240 373",
                    "line 120 267 120 479",
                    "line 240 373 235 376",
                    "line 240 373 235 370",
                    "line 120 267 117 272",
                    "line 120 267 123 272",
                    "arc 120 373 20 41 120",
                    "line 210 293 220 298",
                    "line 210 293 210 303",
                    "setcolor 15",
                    R"~(outtextxy 230 363 "reale")~",
                    R"~(outtextxy 125 267 "immag")~",
                    R"~(outtextxy 225 298 "Ω")~",
                    "setcolor 14",
                    "setlinestyle 0 1 3",
                    "line 120 373 207 329",
                    // The cross cursor at sample 0, over the saved square.
                    "setlinestyle 0 1 1",
                    "setcolor 15",
                }));
    std::size_t cursor = 0;
    ASSERT_TRUE(hasBlock(screen,
                         {"getimage 257 74 277 94", "line 258 84 276 84", "line 267 75 267 93",
                          "setfillstyle 0 0", "bar 0 0 245 265", "setcolor 7", "setlinestyle 0 1 1",
                          "settextstyle 2 0 0", "line 120 25 120 260", "line 0 143 240 143"},
                         &cursor));
    EXPECT_EQ(screen[cursor - 1].rfind("imagesize 257 74 277 94 ", 0), 0u);
    // The locus, 201 yellow dots, then the tip, the bar and the readouts.
    for (std::size_t i = cursor + 10; i < cursor + 10 + 201; ++i)
        ASSERT_EQ(screen[i].substr(0, 9), "putpixel ") << i;
    const Trace rest(screen.begin() + static_cast<std::ptrdiff_t>(cursor) + 10 + 201, screen.end());
    EXPECT_EQ(rest, (Trace{
                        "setcolor 14",
                        "circle 224 84 5",
                        "setlinestyle 0 1 3",
                        "line 120 143 120 84",
                        "setfillstyle 1 4",
                        "bar 277 285 640 605",
                        "setcolor 0",
                        R"~(outtextxy 280 300 "t = 0.00E+00 [s]")~",
                        "setcolor 14",
                        R"~(outtextxy 280 315 "y = 5.00E+00")~",
                        R"~(outtextxy 280 330 "Ω = 3.14E+02 [rad/s]")~",
                        R"~(outtextxy 280 345 "α = 3.00E+01°")~",
                        "setcolor 0",
                        R"~(outtextxy 280 360 "Rappresentazione istantanea :")~",
                        "setcolor 14",
                        R"~(outtextxy 280 375 "y(t) = 1.00E+01* sin( 3.14E+02*t + 3.00E+01°)")~",
                        "setcolor 0",
                        R"~(outtextxy 280 390 "Rappres. vettoriale sul piano di Gauss :")~",
                        "setcolor 14",
                        R"~(outtextxy 280 405 "Y = ( 6.12E+00) + j*( 3.54E+00)")~",
                        R"~(outtextxy 280 429 "  = ( 7.07E+00  3.00E+01° )")~",
                        "setlinestyle 0 1 1",
                        "line 400 439 405 425",
                        "line 400 439 480 439",
                        "readkey 27",
                        "closegraph",
                    }));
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
