// The runner's own behaviour: command line, key scripts, exit codes, snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/tests/headless_run.h"
#include "platform/pictures/png_writer.h"

namespace ondaviva::testing {
namespace {

const std::string kOnePass = "1\n10\n314.16\n30\n<Esc>";

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Runner, RefusesBadCommandLinesBeforeRunning) {
    // A refusal of an option (a wrong name, value or combination) points at
    // the help; one of a file that cannot be used names the file instead.
    struct Case {
        std::string args;  // DIR stands for the run's folder
        std::string messageHas;
        bool pointsAtHelp;
    };
    const std::vector<Case> cases = {
        {"--bogus", "unknown option --bogus", true},
        {"--keys", "--keys needs a value", true},
        {"--keys=", "--keys needs a value", true},
        {"--no-display=yes", "--no-display takes no value", true},
        {"--snap a --snap b", "--snap given twice", true},
        {"extra", "unexpected argument extra", true},
        {"--lang xx", "unknown language xx", true},
        {"--theme sepia", "unknown theme sepia (standard, print or contrast)", true},
        {"--svg", "option --svg needs --snap DIR", true},
        {"--csv-bom", "option --csv-bom needs --csv FILE", true},
        {"--figure-width 8", "option --figure-width needs --svg / --pdf", true},
        {"--snap DIR/s --pdf --figure-width 8cm", "figure width 8cm is not a number", true},
        {"--snap DIR/s --png-scale 9", "PNG scale 9 is not a whole number from 1 to 8", true},
        {"--gif-delay 50", "option --gif-delay needs --gif FILE", true},
        {"--gif DIR/a.gif --gif-delay 0", "--gif-delay wants a whole number of milliseconds", true},
        {"--keys /nonexistent/keys", "cannot read the key script /nonexistent/keys (No such file or directory)", false},
        {"--keys /dev/null --snap /dev/null/shots",
         "cannot use the snapshot folder /dev/null/shots (Not a directory)", false},
        {"--keys /dev/null --snap /dev/null", "cannot use the snapshot folder /dev/null (", false},
        {"--keys /dev/null --csv /no/such/folder/x.csv", "(no such folder)", false},
    };
    for (const auto& c : cases) {
        const auto dir = freshRunDir();
        std::string args = c.args;
        for (std::size_t at; (at = args.find("DIR")) != std::string::npos;)
            args.replace(at, 3, dir.string());
        const HeadlessRun run =
            runHeadlessArgs("--trace " + quoted((dir / "trace").string()) + " " + args, dir);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.stderrText.find(c.messageHas), std::string::npos)
            << c.args << ": " << run.stderrText;
        const std::string help = " (see --help)\n";
        EXPECT_EQ(run.stderrText.size() > help.size() &&
                      run.stderrText.compare(run.stderrText.size() - help.size(), help.size(), help) == 0,
                  c.pointsAtHelp)
            << c.args << ": " << run.stderrText;
        EXPECT_EQ(lineCount(run.stderrText), 1) << c.args << ": one line on stderr";
        EXPECT_FALSE(run.traceWritten) << c.args << ": nothing was run";
        EXPECT_EQ(run.stdoutText, "") << c.args;
    }
}

TEST(Runner, RefusesABadKeyScriptNamingFileLineAndColumn) {
    struct Case {
        std::string keys;
        std::string where;  // ":LINE:COLUMN: " after the file name
        std::string messageHas;
    };
    const std::vector<Case> cases = {
        {"1\n10\n<Rigth>", ":3:1: ", "unknown key <Rigth>"},
        {"1\n <Right*0>", ":2:2: ", "repeat count"},
        {"ab <Esc", ":1:4: ", "unclosed"},
        {"1\n€", ":2:1: ", "U+20AC"},
    };
    for (const auto& c : cases) {
        const HeadlessRun run = runHeadless(c.keys);
        EXPECT_EQ(run.exitCode, 2) << c.keys;
        const std::string want = (run.dir / "keys").string() + c.where;
        EXPECT_EQ(run.stderrText.substr(0, want.size()), want) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.messageHas), std::string::npos) << run.stderrText;
        EXPECT_EQ(lineCount(run.stderrText), 1);
        EXPECT_FALSE(run.traceWritten) << "nothing was run";
        EXPECT_FALSE(std::filesystem::exists(run.snapDir)) << "no snapshot folder made";
    }
}

TEST(Runner, ReadsTheScriptFromStandardInputByDefault) {
    const auto dir = freshRunDir();
    std::ofstream(dir / "keys") << kOnePass << "N\n";
    const HeadlessRun run = runHeadlessArgs("--trace " + quoted((dir / "trace").string()), dir,
                                            (dir / "keys").string());
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.lastTrace(), "exit 0");

    std::ofstream(dir / "bad") << "<Nope>";
    const HeadlessRun bad = runHeadlessArgs("", dir, (dir / "bad").string());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.stderrText.rfind("<stdin>:1:1: ", 0), 0u) << bad.stderrText;
}

TEST(Runner, ExitsWith3WhenTheScriptRunsOutAtAKeyWait) {
    struct Case {
        std::string keys;
        std::string finalSnap;  // the display's mode when the script ran out
    };
    const std::vector<Case> cases = {
        {"1\n10\n", "final.txt"},              // at the entry's third question
        {"1\n10\n314.16\n30\n", "final.png"},  // on the graph screen
        {kOnePass, "final.txt"},               // at the continue question
    };
    for (const auto& c : cases) {
        const HeadlessRun run = runHeadless(c.keys);
        EXPECT_EQ(run.exitCode, 3) << c.keys;
        EXPECT_EQ(run.lastTrace(), "exit 3") << c.keys;
        EXPECT_TRUE(run.hasSnap(c.finalSnap)) << c.keys;
        EXPECT_NE(run.stderrText.find("ran out"), std::string::npos) << run.stderrText;
    }
}

TEST(Runner, SnapshotsAreTakenAtKeyWaitsInTheDisplaysMode) {
    // One at the first entry question (text), two in a row on the graph
    // screen (graphics), one at the continue question (text).
    const HeadlessRun run = runHeadless("<Snap>1\n10\n314.16\n30\n<Snap*2><Esc><Snap>N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    struct Expect {
        const char* name;
        int width, height;
        bool withDump;
    };
    const std::vector<Expect> snaps = {
        {"001", 640, 400, true}, {"002", 640, 480, false},  {"003", 640, 480, false},
        {"004", 640, 400, true}, {"final", 640, 400, true},
    };
    for (const auto& s : snaps) {
        const IndexedImage image = readIndexedPng(run.snapDir / (std::string(s.name) + ".png"));
        EXPECT_EQ(image.width, s.width) << s.name;
        EXPECT_EQ(image.height, s.height) << s.name;
        EXPECT_EQ(run.hasSnap(std::string(s.name) + ".txt"), s.withDump) << s.name;
    }
    EXPECT_FALSE(run.hasSnap("005.png"));
    // The graph screen's two snapshots show the same picture; the text
    // screen's picture shows its blue body.
    EXPECT_EQ(readIndexedPng(run.snapDir / "002.png").pixels,
              readIndexedPng(run.snapDir / "003.png").pixels);
    const IndexedImage text = readIndexedPng(run.snapDir / "004.png");
    ASSERT_EQ(text.pixels.size(), 640u * 400u);
    EXPECT_EQ(text.pixels[0], 4) << "header bar is red";
    EXPECT_EQ(text.pixels[639 + 20 * 640], 1) << "body is blue";
}

TEST(Runner, ALostSnapshotMakesTheRunFailWith4) {
    // A folder where the first picture should go: that file cannot be made.
    const auto dir = freshRunDir();
    std::filesystem::create_directories(dir / "snap" / "001.png");
    std::ofstream(dir / "keys") << "<Snap>" << kOnePass << "N\n";
    const HeadlessRun run = runHeadlessArgs("--keys " + quoted((dir / "keys").string()) +
                                                " --trace " + quoted((dir / "trace").string()) +
                                                " --snap " + quoted((dir / "snap").string()),
                                            dir);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.stderrText.find("001.png"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.lastTrace(), "exit 0") << "the trace still gives the program's own code";
    EXPECT_TRUE(run.hasSnap("001.txt")) << "what could be written is there";
    EXPECT_TRUE(run.hasSnap("final.png"));
}

TEST(Runner, SnapshotsWrittenAgainOverAnEarlierRunAreExactlyTheNewFiles) {
    // The same folder twice: first longer files of other content, then the
    // run; every file must equal that of a run into a fresh folder.
    const std::string keys = "<Snap>1\n10\n314.16\n30\n<Snap><Esc>N\n";
    const HeadlessRun fresh = runHeadless(keys);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.stderrText;
    const auto dir = freshRunDir();
    std::filesystem::create_directories(dir / "snap");
    const std::vector<std::string> names = {"001.txt", "001.png", "002.png", "final.txt", "final.png"};
    for (const auto& name : names) std::ofstream(dir / "snap" / name) << std::string(50000, 'x');
    std::ofstream(dir / "keys") << keys;
    const HeadlessRun again = runHeadlessArgs(
        "--keys " + quoted((dir / "keys").string()) + " --snap " + quoted((dir / "snap").string()), dir);
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    for (const auto& name : names) EXPECT_EQ(again.readSnap(name), fresh.readSnap(name)) << name;

    // Files may grow to 4 KiB only: every snapshot is larger, each is
    // reported, and the run ends with 4.
    const HeadlessRun limited = runHeadlessArgs(
        "--keys " + quoted((dir / "keys").string()) + " --snap " + quoted((dir / "snap").string()),
        dir, "/dev/null", 0, "trap '' XFSZ; ulimit -f 4; exec ");
    EXPECT_EQ(limited.exitCode, 4);
    for (const auto& name : names)
        EXPECT_NE(limited.stderrText.find("snapshot not written: " + (dir / "snap" / name).string()),
                  std::string::npos)
            << name << ": " << limited.stderrText;
}

TEST(Runner, TraceRecordsKeysAndEndsWithTheExitCode) {
    const HeadlessRun run = runHeadless(kOnePass + "N\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<std::string> reads = {"readln \"1\"",  "readln \"10\"", "readln \"314.16\"",
                                            "readln \"30\"", "readkey 27",    "readln \"N\""};
    std::vector<std::string> got;
    for (const auto& l : run.trace)
        if (l.rfind("readln ", 0) == 0 || l.rfind("readkey ", 0) == 0) got.push_back(l);
    EXPECT_EQ(got, reads);
    const auto firstDrawing =
        std::find_if(run.trace.begin(), run.trace.end(), [](const std::string& l) {
            return l.rfind("readln ", 0) != 0 && l.rfind("readkey ", 0) != 0;
        });
    ASSERT_NE(firstDrawing, run.trace.end());
    EXPECT_EQ(*firstDrawing, "initgraph 9 2 \"\"") << "the graph screen opens the surface first";
    EXPECT_EQ(run.traceCount("closegraph"), 1);
    EXPECT_EQ(run.lastTrace(), "exit 0");
}

TEST(Runner, RunsWithoutTheStrokedFont) {
    // A missing font folder is no error: text falls back to the bitmap font.
    const HeadlessRun run = runHeadless(kOnePass + "N\n", "--font-dir /nonexistent-font-dir");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.lastTrace(), "exit 0");
}

TEST(Runner, HelpAndVersion) {
    const auto dir = freshRunDir();
    const HeadlessRun help = runHeadlessArgs("--help", dir);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.stdoutText.find("usage: ondaviva-headless"), std::string::npos);
    EXPECT_NE(help.stdoutText.find("--font-dir"), std::string::npos);
    const HeadlessRun version = runHeadlessArgs("--version", dir);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.stdoutText.rfind("ondaviva-headless ", 0), 0u);
}

}  // namespace
}  // namespace ondaviva::testing
