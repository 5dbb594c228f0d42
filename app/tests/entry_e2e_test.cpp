// The parameter entry, driven through the headless runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/headless_run.h"
#include "app/tests/screen_dump.h"

namespace ondaviva::testing {
namespace {

const std::string kGraphOpened = "initgraph 9 2 \"\"";
const std::string kChoiceRow = " Quante sinusoidi vuoi graficizzare ? (1 o 2) : ";
const std::string kPeak1Row = " Valor massimo della sinusoide1 : ";
const std::string kAlpha2Row = " Argomento iniziale della sinusoide2 in [°] : ";
const std::string kOmega2Row = " Pulsazione [rad/s] della sinusoide2 : ";

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST(EntryThroughTheRunner, TypicalAnswersReachTheGraphScreen) {
    const HeadlessRun run = runHeadless("1\n10\n314.16\n30\n<Esc>N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_GE(run.trace.size(), 5u);
    EXPECT_EQ(run.trace[0], "readln \"1\"");
    EXPECT_EQ(run.trace[1], "readln \"10\"");
    EXPECT_EQ(run.trace[2], "readln \"314.16\"");
    EXPECT_EQ(run.trace[3], "readln \"30\"");
    EXPECT_EQ(run.trace[4], kGraphOpened);
    EXPECT_EQ(run.traceCount(kGraphOpened), 1);
}

TEST(EntryThroughTheRunner, RefusedAnswersLeaveNothingOnTheirRows) {
    // Refused: the choice 3, then the peaks abc and 0; the snapshot is taken
    // while the peak is asked the third time.
    const HeadlessRun run = runHeadless("3\n1\nabc\n0\n<Snap><CtrlBreak>");
    EXPECT_EQ(run.exitCode, 255);
    const ScreenDump got = parseDump(run.readSnap("001.txt"));
    ASSERT_EQ(got.chars.size(), 25u);
    EXPECT_EQ(trimmed(got.row(13)), kChoiceRow + "1");
    EXPECT_EQ(trimmed(got.row(14)), "");
    EXPECT_EQ(got.row(15), kPeak1Row + std::string(80 - kPeak1Row.size(), ' '));
    for (int r = 16; r <= 25; ++r) EXPECT_EQ(trimmed(got.row(r)), "") << "row " << r;
    EXPECT_EQ(got.cursor, "cursor " + std::to_string(kPeak1Row.size() + 1) + " 15");
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(got.colour(c, 15)[0], '1') << "blue at column " << c;
}

TEST(EntryThroughTheRunner, OneSinusoidLeavesBodyRowsEighteenToTwentyEmpty) {
    // Without a display the graph screen's first drawing ends the run and the
    // text screen stays as the entry left it (with the error line below it).
    const HeadlessRun run = runHeadless("1\n10\n314.16\n30\n", "--no-display");
    EXPECT_EQ(run.exitCode, 1);
    const ScreenDump got = parseDump(run.readSnap("final.txt"));
    ASSERT_EQ(got.chars.size(), 25u);
    EXPECT_EQ(trimmed(got.row(17)), " Argomento iniziale della sinusoide1 in [°] : 30");
    for (int body = 18; body <= 20; ++body)
        EXPECT_EQ(trimmed(got.row(body + 1)), "") << "body row " << body;
}

TEST(EntryThroughTheRunner, AnUndrawablePairIsRefusedAtTheSecondArgument) {
    // Sinusoid 2 (peak 1000, fifty times as fast) sampled at zero crossings
    // only: initial argument 0 is refused, 90 is accepted.
    const HeadlessRun run = runHeadless("2\n1\n1\n0\n1000\n50\n0\n<Snap>90\n<Esc>N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const ScreenDump got = parseDump(run.readSnap("001.txt"));
    ASSERT_EQ(got.chars.size(), 25u);
    EXPECT_EQ(trimmed(got.row(21)) + " ", kAlpha2Row);
    EXPECT_EQ(run.traceCount(kGraphOpened), 1);
}

// The trace lines of drawing operations with a coordinate beyond 16 bits.
std::vector<std::string> linesBeyondSixteenBits(const std::vector<std::string>& trace) {
    static const std::vector<std::string> kDrawing = {"bar",       "line",     "putpixel",
                                                      "circle",    "arc",      "outtextxy",
                                                      "imagesize", "getimage", "putimage"};
    std::vector<std::string> beyond;
    for (const std::string& line : trace) {
        std::istringstream fields(line.substr(0, line.find('"')));
        std::string op, field;
        fields >> op;
        if (std::find(kDrawing.begin(), kDrawing.end(), op) == kDrawing.end()) continue;
        while (fields >> field) {
            long long v = 0;
            const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
            if (error != std::errc() || end != field.data() + field.size() ||
                v < std::numeric_limits<std::int16_t>::min() ||
                v > std::numeric_limits<std::int16_t>::max()) {
                beyond.push_back(line);
                break;
            }
        }
    }
    return beyond;
}

// The lines read before the graph screen opened.
std::vector<std::string> answersBeforeTheScreen(const HeadlessRun& run) {
    std::vector<std::string> answers;
    for (const std::string& line : run.trace) {
        if (line == kGraphOpened) break;
        if (line.rfind("readln ", 0) == 0) answers.push_back(line.substr(7));
    }
    return answers;
}

TEST(EntryThroughTheRunner, PairsWhoseSamplesMissThePeakAreAcceptedAndDrawnInRange) {
    // The faster sinusoid is sampled near its zeros each time; each answer is
    // taken at once, and the screen, walked to its end, draws every
    // coordinate within 16 bits.
    const struct {
        const char* answers;  // the seven lines, choice first
        const char* what;
    } cases[] = {
        {"2\n1\n1\n0\n101\n100\n0\n", "argument 0"},
        {"2\n1\n1\n0\n101\n100\n180\n", "argument 180"},
        {"2\n1\n1\n0\n272\n100\n0\n", "locus up to column 32,760"},
        {"2\n5\n314.16\n0\n10\n15708\n0\n", "fiftieth harmonic"},
        {"2\n0.0014\n0.001\n340.3\n40\n10\n90\n", "slow small first, argument 90"},
    };
    for (const auto& c : cases) {
        const HeadlessRun run =
            runHeadless(std::string(c.answers) + "<Right*205><Left*3><Esc>N\n", "", 120);
        ASSERT_EQ(run.exitCode, 0) << c.what << run.stderrText;
        EXPECT_EQ(answersBeforeTheScreen(run).size(), 7u) << c.what;
        EXPECT_EQ(run.traceCount(kGraphOpened), 1) << c.what;
        const std::vector<std::string> beyond = linesBeyondSixteenBits(run.trace);
        EXPECT_TRUE(beyond.empty()) << c.what << ": " << beyond.front();
    }
}

TEST(EntryThroughTheRunner, PairsBeyondSixteenBitsAreAskedAgain) {
    // Peak 40 against samples of about 0.0014: the initial argument -720 is
    // refused, 90 is accepted.
    HeadlessRun run = runHeadless("2\n0.0014\n0.001\n340.3\n40\n10\n-720\n<Snap>90\n<Esc>N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(answersBeforeTheScreen(run).back(), "\"90\"");
    EXPECT_EQ(answersBeforeTheScreen(run).size(), 8u);
    ScreenDump got = parseDump(run.readSnap("001.txt"));
    ASSERT_EQ(got.chars.size(), 25u);
    EXPECT_EQ(trimmed(got.row(21)) + " ", kAlpha2Row);
    // Sinusoid 1 sampled near its zero and a second peak of 2.48E-20: no
    // initial argument would do, so the angular frequency 10 is asked again;
    // the first one's own frequency then leads to a screen.
    run = runHeadless(
        "2\n9.99999999999\n10000\n359.99999999\n2.48E-20\n10\n<Snap>10000\n360\n<Esc>N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(answersBeforeTheScreen(run).size(), 8u);
    got = parseDump(run.readSnap("001.txt"));
    ASSERT_EQ(got.chars.size(), 25u);
    EXPECT_EQ(trimmed(got.row(20)) + " ", kOmega2Row);
    EXPECT_EQ(trimmed(got.row(21)), "");
    EXPECT_EQ(run.traceCount(kGraphOpened), 1);
}

TEST(EntryThroughTheRunner, ExtremeValuesAreDrawnWithoutHarm) {
    const char* passes[] = {
        "1\n1.7014118346E38\n2.9387358771E-39\n-1.7e38\n",
        "1\n2.9387358771E-39\n1.7014118346E38\n720\n",
        "2\n1.7014118346E38\n1e-30\n30\n2.9387358771E-39\n1E30\n-45\n",
        "2\n1\n1.7014118346E38\n0\n1\n2.9387358771E-39\n0\n",
    };
    for (const char* pass : passes) {
        const HeadlessRun run =
            runHeadless(std::string(pass) + "<Right*210><Left*5><Esc>N\n", "", 120);
        EXPECT_EQ(run.exitCode, 0) << pass << run.stderrText;
        EXPECT_EQ(run.traceCount(kGraphOpened), 1) << pass;
        EXPECT_EQ(run.lastTrace(), "exit 0") << pass;
    }
}

// --accept-comma: numbers as students write them, 314,16 as 314.16; the
// graph screen is the one of the pointed answers. Without it the comma is
// refused and the question asked again until the script runs out.
TEST(EntryThroughTheRunner, AcceptCommaTakesACommaAsTheDecimalPoint) {
    const HeadlessRun pointed = runHeadless("1\n10.5\n314.16\n30\n<Esc>N\n");
    const HeadlessRun comma = runHeadless("1\n10,5\n314,16\n30\n<Esc>N\n", "--accept-comma");
    ASSERT_EQ(pointed.exitCode, 0);
    ASSERT_EQ(comma.exitCode, 0) << comma.stderrText;
    auto graphCalls = [](const HeadlessRun& run) {
        const auto opened = std::find(run.trace.begin(), run.trace.end(), kGraphOpened);
        return std::vector<std::string>(opened, run.trace.end());
    };
    EXPECT_FALSE(graphCalls(comma).empty());
    EXPECT_EQ(graphCalls(comma), graphCalls(pointed));
    EXPECT_EQ(runHeadless("1\n10,5\n314,16\n30\n<Esc>N\n").exitCode, 3);
}

}  // namespace
}  // namespace ondaviva::testing
