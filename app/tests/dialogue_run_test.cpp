// The main loop and the title screen, driven through the headless runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/headless_run.h"
#include "app/tests/screen_dump.h"

namespace ondaviva::testing {
namespace {

// One pass with one sinusoid, up to the continue question.
const std::string kOnePass = "1\n10\n314.16\n30\n<Esc>";
const std::string kGraphOpened = "initgraph 9 2 \"\"";

TEST(TitleScreen, EveryCellAtTheContinueQuestion) {
    const HeadlessRun run = runHeadless(kOnePass + "<Snap>N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(sameScreen(loadFixture("title_question.txt"), parseDump(run.readSnap("001.txt"))));
}

TEST(TitleScreen, RepaintedWholeOverThePreviousEntry) {
    // Two passes: the second title screen covers every row the first entry wrote.
    const HeadlessRun run = runHeadless(kOnePass + "S\n" + kOnePass + "<Snap>N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(sameScreen(loadFixture("title_question.txt"), parseDump(run.readSnap("001.txt"))));
}

TEST(TitleScreen, FirstPassBeforeTheEntryWritesItsQuestion) {
    // The first wait is at the entry's first question (body row 12, screen
    // row 13); every other row is the title screen exactly.
    const HeadlessRun run = runHeadless("<Snap><CtrlBreak>");
    const ScreenDump want = loadFixture("title_screen.txt");
    const ScreenDump got = parseDump(run.readSnap("001.txt"));
    ASSERT_EQ(got.chars.size(), 25u);
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(got.row(r), want.row(r)) << "row " << r;
        EXPECT_EQ(got.colours[r - 1], want.colours[r - 1]) << "row " << r;
    }
    EXPECT_EQ(got.window, "window 1 2 80 25");
}

TEST(MainLoop, AnswersThatEndOrContinueTheRun) {
    struct Case {
        const char* answer;
        bool ends;
    };
    const std::vector<Case> cases = {
        {"n", true},  {"N", true},  {"no", true}, {"NO", true},  {"S", false},
        {"s", false}, {"x", false}, {"", false},  {" n", false},
    };
    for (const auto& c : cases) {
        const std::string keys = kOnePass + c.answer + "\n" + (c.ends ? "" : kOnePass + "N\n");
        const HeadlessRun run = runHeadless(keys);
        EXPECT_EQ(run.exitCode, 0) << "answer '" << c.answer << "': " << run.stderrText;
        EXPECT_EQ(run.traceCount(kGraphOpened), c.ends ? 1 : 2) << "answer '" << c.answer << "'";
        EXPECT_EQ(run.traceCount("readln \"" + std::string(c.answer) + "\""), 1)
            << "the answer was read as a line";
        EXPECT_EQ(run.lastTrace(), "exit 0");
    }
}

// Index of the first trace line at or after from that ends with text.
std::size_t findEnding(const HeadlessRun& run, const std::string& text, std::size_t from) {
    for (std::size_t i = from; i < run.trace.size(); ++i) {
        const std::string& l = run.trace[i];
        if (l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0)
            return i;
    }
    return run.trace.size();
}

TEST(MainLoop, EachPassShowsTheScreenOfItsChoiceWithFreshCaptions) {
    // Two sinusoids, then one, then one again: each pass opens the screen
    // of its own choice, and the scale a screen appends to its captions
    // never reaches the next pass's captions.
    const std::string twoPass = "2\n10\n314.16\n30\n5\n314.16\n-60\n<Esc>";
    const HeadlessRun run = runHeadless(twoPass + "S\n" + kOnePass + "S\n" + kOnePass + "N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<std::string> captions = {"\"y1(gialla) , y2(blue)\"",
                                               "\"t [s], (scala 1: 1.000E-03)\"",
                                               "\"y1,y2, (scala 1: 5.000E-01)\"",
                                               "\"y = ƒ(t)\"",
                                               "\"t [s], (scala 1: 1.000E-03)\"",
                                               "\"y, (scala 1: 5.000E-01)\"",
                                               "\"y = ƒ(t)\"",
                                               "\"t [s], (scala 1: 1.000E-03)\"",
                                               "\"y, (scala 1: 5.000E-01)\""};
    std::size_t at = 0;
    for (const auto& caption : captions) {
        at = findEnding(run, caption, at);
        ASSERT_LT(at, run.trace.size()) << "missing, in order: " << caption;
        EXPECT_EQ(run.trace[at].rfind("outtextxy ", 0), 0u) << run.trace[at];
        ++at;
    }
    EXPECT_EQ(run.traceCount(kGraphOpened), 3);
}

TEST(MainLoop, FinalScreenAfterNIsScrolledUpOneLine) {
    const HeadlessRun run = runHeadless(kOnePass + "N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The body window scrolled up by one: each body row holds the one below
    // it, the question row carries the yellow N, the new last row is blank
    // in the answer's colours, and the cursor waits at its start.
    ScreenDump want = loadFixture("title_question.txt");
    for (int r = 2; r < 25; ++r) {
        want.chars[r - 1] = want.chars[r];
        want.colours[r - 1] = want.colours[r];
    }
    want.chars[23][27] = U'N';
    want.colours[23].replace(54, 2, "1e");
    want.chars[24] = std::u32string(80, U' ');
    want.colours[24].clear();
    for (int c = 0; c < 80; ++c) want.colours[24] += "1e";
    want.cursor = "cursor 1 25";
    EXPECT_TRUE(sameScreen(want, parseDump(run.readSnap("final.txt"))));
}

TEST(MainLoop, CtrlBreakAtAQuestionEndsWith255) {
    struct Case {
        std::string keys;
        int row;              // where "^C" stands on the final screen
        std::string rowText;  // how that row begins
    };
    const std::vector<Case> cases = {
        // Pending from the start: noticed when the first pass clears the
        // screen, so "^C" stands on the top row, not in the header bar's
        // one-row window, which its line end would scroll.
        {"<CtrlBreak>", 1, "^C "},
        // Typed while the first entry question waits: after the echoed 1.
        {"1<CtrlBreak>", 13, " Quante sinusoidi vuoi graficizzare ? (1 o 2) : 1^C"},
        // Typed after N at the continue question: the break wins over N; the
        // line end after ^C scrolls the body up.
        {kOnePass + "N<CtrlBreak>", 24, " Vuoi continuare ? (S/N) : N^C"},
    };
    for (const auto& c : cases) {
        const HeadlessRun run = runHeadless(c.keys);
        EXPECT_EQ(run.exitCode, 255) << c.keys;
        EXPECT_EQ(run.lastTrace(), "exit 255") << c.keys;
        const ScreenDump got = parseDump(run.readSnap("final.txt"));
        ASSERT_EQ(got.chars.size(), 25u);
        EXPECT_EQ(got.row(c.row).substr(0, c.rowText.size()), c.rowText) << c.keys;
    }
}

TEST(MainLoop, NoDisplayEndsAtTheFirstGraphScreenWithExit1) {
    const HeadlessRun run = runHeadless("1\n10\n314.16\n30\n", "--no-display");
    EXPECT_EQ(run.exitCode, 1) << run.stderrText;
    EXPECT_EQ(run.lastTrace(), "exit 1");
    const std::string message = "Graphics error: graphics not initialized (use initgraph)";
    int found = 0;
    for (const auto& row : run.textRows("final.txt"))
        found += row.find(message) != std::string::npos;
    EXPECT_EQ(found, 1) << "the message stands once on the text screen";
    EXPECT_TRUE(run.hasSnap("final.txt")) << "the display never left text mode";
}

}  // namespace
}  // namespace ondaviva::testing
