// The runner's SVG and PDF figures against its PNG snapshots, rendered by
// the usual tools (rsvg-convert, pdftoppm) without antialiasing, their
// syntax checked by xmllint and qpdf; and its CSV read back with Python's
// csv module against the readouts of the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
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

using test::kOneSinusoid;
using test::kTwoSinusoids;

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
# Each sinusoid named with its parameters, in the file's own decimal mark.
assert all('·sin(' in h for h in rows[0][2:] + comma[0][2:]), rows[0]
assert [h.replace(',', '.') for h in comma[0]] == rows[0], comma[0]
# With its byte order mark, the very same table.
assert open(sys.argv[5], 'rb').read(3) == b'\xef\xbb\xbf'
assert list(csv.reader(open(sys.argv[5], newline='', encoding='utf-8-sig'), delimiter=';')) == comma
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

TEST(SamplesCsv, MatchTheReadoutsOfTheTraceAndReadBackWithEitherSeparatorAndAByteOrderMark) {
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
        const std::string marked = (dir / "bom.csv").string();
        const auto run = runHeadless(c.keys, "--csv " + quoted(csv));
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto second = runHeadless(c.keys, "--csv " + quoted(comma) + " --csv-decimal-comma");
        ASSERT_EQ(second.exitCode, 0) << second.stderrText;
        const auto third = runHeadless(c.keys, "--csv " + quoted(marked) + " --csv-decimal-comma --csv-bom");
        ASSERT_EQ(third.exitCode, 0) << third.stderrText;
        std::ofstream(dir / "check.py") << kCsvCheck;
        EXPECT_EQ(sh("python3 " + quoted((dir / "check.py").string()) + " " + quoted(csv) + " " +
                     quoted(comma) + " " + quoted((run.dir / "trace").string()) + " " +
                     std::to_string(c.signals) + " " + quoted(marked)),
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
    EXPECT_EQ(text.rfind("indice,t [s],y1 [unità di Ym1]: y1(t) = 5·sin(100·t + 0°),"
                         "y2 [unità di Ym2]: y2(t) = 3·sin(300·t + 45°)\r\n",
                         0),
              0u)
        << text.substr(0, 120);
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
                          Case{"--csv-bom", "option --csv-bom needs --csv FILE"},
                          Case{"--figure-width 8", "option --figure-width needs --svg / --pdf"},
                          Case{"--png-scale 2", "option --png-scale needs --snap DIR"},
                          Case{"--snap s --svg --figure-width 0.5", "figure width 0.5 is not a number of centimetres"},
                          Case{"--snap s --pdf --figure-width 8cm", "figure width 8cm is not a number"},
                          Case{"--snap s --png-scale 9", "PNG scale 9 is not a whole number from 1 to 8"},
                          Case{"--snap s --png-scale 2.5", "PNG scale 2.5 is not"},
                          Case{"--theme sepia", "unknown theme sepia (standard, print or contrast)"},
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

// A snapshot folder used again holds the new run's snapshots alone: the
// earlier run's files of the names snapshots take go once the new ones are
// written; anything else stays, and a run that fails leaves them all.
TEST(Snapshots, ReplaceAnEarlierRunsInTheirFolder) {
    const fs::path dir = testing::freshRunDir(), snap = dir / "snap";
    fs::create_directories(snap / "002.png");  // a folder of that name
    for (const char* name : {"001.png", "003.png", "003.svg", "final.pdf", "1000.txt", "notes.txt", "01.png", "009.jpg"})
        std::ofstream(snap / name) << "earlier";
    fs::create_symlink("notes.txt", snap / "004.pdf");
    std::ofstream(dir / "keys") << std::string(kOneSinusoid) + "<Snap><Esc>N\n";
    const std::string args = "--keys " + quoted((dir / "keys").string()) + " --snap " + quoted(snap.string());
    const auto run = testing::runHeadlessArgs(args + " --svg", dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(snap)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"001.png", "001.svg", "final.png", "final.txt", "final.svg", "002.png",
                                           "004.pdf", "notes.txt", "01.png", "009.jpg"}));
    EXPECT_NE(slurp(snap / "001.png"), "earlier");
    EXPECT_EQ(slurp(snap / "notes.txt"), "earlier");

    // The script runs out: the run failed, the earlier snapshots stay.
    std::ofstream(snap / "007.png") << "earlier";
    std::ofstream(dir / "keys") << "1\n";
    const auto failed = testing::runHeadlessArgs(args, dir);
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(slurp(snap / "007.png"), "earlier");
    EXPECT_TRUE(fs::exists(snap / "001.svg"));
}

// --figure-width makes the figures smaller or larger on paper, the text
// layer with them; --png-scale enlarges the PNG snapshots pixel by pixel.
TEST(FigureSizes, ScaleTheDefaultFigureAndPicture) {
    for (const char* tool : {"rsvg-convert", "pdftoppm", "pdftotext"})
        if (!haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string keys = std::string(kTwoSinusoids) + "<Right*30><Snap><Esc>N\n";
    const auto standard = runHeadless(keys, "--svg --pdf");
    const auto sized = runHeadless(keys, "--svg --pdf --figure-width 8 --png-scale 3");
    ASSERT_EQ(standard.exitCode, 0) << standard.stderrText;
    ASSERT_EQ(sized.exitCode, 0) << sized.stderrText;
    const std::string svg = slurp(sized.snapDir / "001.svg"), pdf = slurp(sized.snapDir / "001.pdf");
    EXPECT_NE(svg.find("width=\"8cm\" height=\"6cm\" viewBox=\"0 0 640 480\""), std::string::npos);
    EXPECT_NE(pdf.find("/MediaBox [0 0 226.772 170.079]"), std::string::npos);
    // Drawn the same at the same size (the PDF's page size rounded to the
    // thousandth of a point moves a pixel's edge here and there).
    for (const char* name : {"001.svg", "001.pdf", "final.svg", "final.pdf"}) {
        SCOPED_TRACE(name);
        const bool isSvg = fs::path(name).extension() == ".svg";
        const int height = std::string(name).rfind("final", 0) == 0 ? 400 : 480;
        const fs::path a = sized.dir / "a.png", b = sized.dir / "b.png";
        for (const auto& [from, to] : {std::pair{sized.snapDir / name, a}, std::pair{standard.snapDir / name, b}})
            ASSERT_EQ(isSvg ? test::renderSvg(from, to, 640, height) : test::renderPdf(from, to, 640, height), 0);
        const auto now = test::readRgbPng(a.string()), before = test::readRgbPng(b.string());
        if (isSvg)
            EXPECT_TRUE(now.rgb == before.rgb);
        else
            EXPECT_GE(test::matchPictures(now, before, 0).share(), 0.995);
    }
    // The text layer's words where the glyphs are: at half the size.
    auto firstWord = [](const testing::HeadlessRun& run) {
        const fs::path out = run.dir / "words.html";
        sh("pdftotext -bbox " + quoted((run.snapDir / "001.pdf").string()) + " " + quoted(out.string()));
        const std::string html = slurp(out);
        const std::size_t at = html.find("<word xMin=\"");
        return at == std::string::npos ? -1.0 : std::stod(html.substr(at + 12));
    };
    const double full = firstWord(standard), half = firstWord(sized);
    ASSERT_GT(full, 0);
    EXPECT_NEAR(half * 2, full, 0.01);
    // Each pixel a 3 x 3 square.
    for (const char* name : {"001.png", "final.png"}) {
        SCOPED_TRACE(name);
        const auto small = test::readRgbPng((standard.snapDir / name).string());
        const auto large = test::readRgbPng((sized.snapDir / name).string());
        ASSERT_EQ(large.width, 3 * small.width);
        ASSERT_EQ(large.height, 3 * small.height);
        long differing = 0;
        for (int y = 0; y < large.height; ++y)
            for (int x = 0; x < large.width; ++x) differing += large.at(x, y) != small.at(x / 3, y / 3);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace ondaviva
