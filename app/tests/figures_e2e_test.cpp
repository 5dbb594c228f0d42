// The runner's SVG and PDF figures against its PNG snapshots, rendered by
// the usual tools (rsvg-convert, pdftoppm) without antialiasing, their
// syntax checked by xmllint and qpdf; and its CSV read back with Python's
// csv module against the readouts of the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/tests/figure_tools.h"
#include "app/tests/headless_run.h"
#include "app/tests/picture_match.h"

namespace ondaviva {
namespace {

namespace fs = std::filesystem;
using testing::quoted;
using testing::runHeadless;
using testing::slurp;

using test::haveTool;
using test::sh;

constexpr const char* kOneSinusoid = "1\n10\n314.16\n30\n";
constexpr const char* kTwoSinusoids = "2\n5\n100\n0\n3\n300\n45\n";

struct Screen {
    const char* name;
    std::string keys;  // takes one snapshot, 001
    const char* theme;
    int height;
};
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> table{
        {"title", "<Snap>1\n10\n314.16\n30\n<Esc>N\n", "standard", 400},
        {"entry", "1\n10\n<Snap>314.16\n30\n<Esc>N\n", "standard", 400},
        {"one_sinusoid_walked", std::string(kOneSinusoid) + "<Right*37><Left*3><Snap><Esc>N\n", "standard", 480},
        {"two_sinusoids_walked", std::string(kTwoSinusoids) + "<Right*120><Snap><Esc>N\n", "standard", 480},
        {"two_sinusoids_back_and_forth", std::string(kTwoSinusoids) + "<Right*150><Left*120><Snap><Esc>N\n",
         "standard", 480},
        {"continue_question", std::string(kOneSinusoid) + "<Esc><Snap>N\n", "standard", 400},
        {"print_title", "<Snap>1\n10\n314.16\n30\n<Esc>N\n", "print", 400},
        {"print_one_sinusoid", std::string(kOneSinusoid) + "<Right*80><Snap><Esc>N\n", "print", 480},
        {"print_two_sinusoids", std::string(kTwoSinusoids) + "<Right*15><Snap><Esc>N\n", "print", 480},
    };
    return table;
}

class Figures : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        for (const char* tool : {"rsvg-convert", "pdftoppm", "xmllint", "qpdf"})
            if (!haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
};

TEST_P(Figures, LookLikeTheSnapshotAreValidAndTheSameEveryRun) {
    const Screen& s = GetParam();
    const std::string options = std::string("--svg --pdf --theme ") + s.theme;
    const auto run = runHeadless(s.keys, options);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const fs::path snap = run.snapDir;
    for (const char* name : {"001", "final"}) {
        ASSERT_TRUE(fs::exists(snap / (std::string(name) + ".svg"))) << name;
        ASSERT_TRUE(fs::exists(snap / (std::string(name) + ".pdf"))) << name;
    }
    const std::string svg = (snap / "001.svg").string(), pdf = (snap / "001.pdf").string();
    EXPECT_EQ(sh("xmllint --noout " + quoted(svg)), 0);
    EXPECT_EQ(sh("qpdf --check " + quoted(pdf) + " >/dev/null"), 0);

    // Rendered at 640 pixels wide without antialiasing (crisp edges for the SVG).
    ASSERT_EQ(test::renderSvg(svg, run.dir / "svg.png", 640, s.height), 0);
    ASSERT_EQ(test::renderPdf(pdf, run.dir / "pdf.png", 640, s.height), 0);
    const auto png = test::readRgbPng((snap / "001.png").string());
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, s.height);
    // Lit: not in the theme's colour 0 (black, or the paper's white).
    const std::uint32_t background = std::string(s.theme) == "print" ? 0xFFFFFF : 0x000000;
    for (const char* rendering : {"svg.png", "pdf.png"}) {
        const auto picture = test::readRgbPng((run.dir / rendering).string());
        const test::MatchCount m = test::matchPictures(png, picture, background);
        EXPECT_GT(m.lit, 1000) << rendering;
        EXPECT_GE(m.share(), 0.99) << rendering << ": " << m.matched << " of " << m.lit;
        RecordProperty(std::string(rendering) + " matched", std::to_string(m.matched) + " of " + std::to_string(m.lit));
    }

    const auto again = runHeadless(s.keys, options);
    for (const char* name : {"001.svg", "001.pdf", "final.svg", "final.pdf"})
        EXPECT_EQ(slurp(snap / name), slurp(again.snapDir / name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Screens, Figures, ::testing::ValuesIn(screens()),
                         [](const auto& info) { return std::string(info.param.name); });

// The README shows docs/graph-screen-print.svg as what its command writes.
// Made again by:
//   printf '1\n10\n314.16\n30\n<Right*40><Snap><Esc>N\n' > figure
//   build/ondaviva-headless --keys figure --snap fig --svg --theme print
//   cp fig/001.svg docs/graph-screen-print.svg
TEST(Figures, TheReadmesFigureIsWhatItsCommandWrites) {
    const auto run = runHeadless(std::string(kOneSinusoid) + "<Right*40><Snap><Esc>N\n", "--svg --theme print");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(slurp(run.snapDir / "001.svg"),
              slurp(fs::path(ONDAVIVA_SOURCE_DIR) / "docs/graph-screen-print.svg"));
}

// The CSV's rows hold the samples behind the readouts the trace shows at
// each cursor position (three significant digits), and the decimal-comma
// file holds the very same values.
constexpr const char* kCsvCheck = R"(
import csv, re, sys
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))
comma = list(csv.reader(open(sys.argv[2], newline='', encoding='utf-8'), delimiter=';'))
signals = int(sys.argv[4])
assert rows[0][:2] == ['indice', 't [s]'] and len(rows[0]) == 2 + signals, rows[0]
assert len(rows) == 202, len(rows)
assert [r[0] for r in rows[1:]] == [str(i) for i in range(201)]
assert [[v.replace(',', '.') for v in r] for r in comma[1:]] == rows[1:]
data = [[float(v) for v in r[1:]] for r in rows[1:]]
def near(text, value):
    want = float(text)
    return abs(value - want) <= 0.005 * abs(want) + 1e-300
checked = 0
readout = {}
for line in open(sys.argv[3], encoding='utf-8'):
    m = re.match(r'outtextxy \d+ \d+ "(t|y|y1|y2) ?= ([-+.0-9E]+)', line)
    if not m:
        continue
    readout[m.group(1)] = m.group(2)
    names = ['t', 'y'] if signals == 1 else ['t', 'y1', 'y2']
    if all(n in readout for n in names):
        t = readout['t']
        match = [d for d in data if near(t, d[0])]
        assert match, 'no sample at t = ' + t
        assert any(all(near(readout[n], d[k]) for k, n in enumerate(names)) for d in match), readout
        checked += 1
        readout = {}
assert checked >= 5, checked
)";

TEST(SamplesCsv, MatchTheReadoutsOfTheTraceAndReadBackWithEitherSeparator) {
    if (!haveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    struct Case {
        std::string keys;
        int signals;
    };
    for (const Case& c : {Case{std::string(kOneSinusoid) + "<Right*12><Left*4><Esc>N\n", 1},
                          Case{std::string(kTwoSinusoids) + "<Right*9><Esc>N\n", 2}}) {
        SCOPED_TRACE(c.keys);
        const fs::path dir = testing::freshRunDir();
        const std::string csv = (dir / "samples.csv").string(), comma = (dir / "virgola.csv").string();
        const auto run = runHeadless(c.keys, "--csv " + quoted(csv));
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto second = runHeadless(c.keys, "--csv " + quoted(comma) + " --csv-decimal-comma");
        ASSERT_EQ(second.exitCode, 0) << second.stderrText;
        std::ofstream(dir / "check.py") << kCsvCheck;
        EXPECT_EQ(sh("python3 " + quoted((dir / "check.py").string()) + " " + quoted(csv) + " " +
                     quoted(comma) + " " + quoted((run.dir / "trace").string()) + " " +
                     std::to_string(c.signals)),
                  0);
    }
}

TEST(SamplesCsv, OfTwoGraphScreensHoldsTheLastOnesTable) {
    const fs::path dir = testing::freshRunDir();
    const std::string csv = (dir / "samples.csv").string();
    const auto run = runHeadless(std::string(kOneSinusoid) + "<Esc>S\n" + kTwoSinusoids + "<Esc>N\n",
                                 "--csv " + quoted(csv));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string text = slurp(csv);
    EXPECT_EQ(text.rfind("indice,t [s],y1 [unità di Ym1],y2 [unità di Ym2]\r\n", 0), 0u) << text.substr(0, 80);
}

TEST(FigureOptions, AreRefusedWithoutWhatTheyNeedAndAMissingTableIsLostOutput) {
    struct Case {
        const char* options;
        const char* message;
    };
    const fs::path dir = testing::freshRunDir();
    for (const Case& c : {Case{"--svg", "option --svg needs --snap DIR"},
                          Case{"--pdf", "option --pdf needs --snap DIR"},
                          Case{"--csv-decimal-comma", "option --csv-decimal-comma needs --csv FILE"},
                          Case{"--theme sepia", "unknown theme sepia (standard or print)"},
                          Case{"--csv /no/such/folder/x.csv", "(no such folder)"}}) {
        SCOPED_TRACE(c.options);
        const auto run = testing::runHeadlessArgs(c.options, testing::freshRunDir());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    }
    // A run that shows no graph screen has no table for the CSV: stopped on
    // the text screen, or with no display to open the graph screen on.
    for (const auto& [keys, options] : {std::pair{"1\n10\n<CtrlBreak>", ""},
                                        std::pair{"1\n10\n314.16\n30\n<Esc>N\n", "--no-display "}}) {
        SCOPED_TRACE(options);
        const std::string csv = (dir / "none.csv").string();
        const auto run = runHeadless(keys, options + std::string("--csv ") + quoted(csv));
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_FALSE(fs::exists(csv));
        EXPECT_NE(run.stderrText.find("no graph screen was shown"), std::string::npos) << run.stderrText;
    }
}

}  // namespace
}  // namespace ondaviva
