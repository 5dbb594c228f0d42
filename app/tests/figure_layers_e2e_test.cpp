// What the figures hold besides their picture, and the picture's every kind
// of shape, read back by the usual tools: the text layer (pdftotext, the
// SVG's <text>) against the strings the trace shows drawn, the language
// tags, the print theme's greys and dashes at 300 dpi, the figure drawn as
// the writer drew it before its text layer, groups and compression.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/figure_tools.h"
#include "app/tests/headless_run.h"
#include "app/tests/picture_match.h"
#include "platform/devices/console.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/tests/test_keyboards.h"
#include "platform/figures/drawing.h"
#include "platform/figures/figures.h"
#include "platform/pictures/png_writer.h"

namespace ondaviva {
namespace {

namespace fs = std::filesystem;
using test::haveTool;
using test::sh;
using testing::quoted;
using testing::runHeadless;
using testing::slurp;

using test::kOneSinusoid;
using test::kTwoSinusoids;

bool haveTools() {
    for (const char* tool : {"pdftotext", "pdftoppm", "rsvg-convert"})
        if (!haveTool(tool)) return false;
    return true;
}

// Runs of blanks as one space: how the words read, whatever the spacing.
std::string words(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The strings the graph screen shows at its end, by their place (column,
// row): the last drawn at each place since it opened, as the trace has them.
std::map<std::pair<int, int>, std::string> shownStrings(const std::vector<std::string>& trace) {
    static const std::regex drawn(R"~(outtextxy (-?\d+) (-?\d+) "(.*)")~");
    std::map<std::pair<int, int>, std::string> at;
    for (const std::string& line : trace) {
        if (line.rfind("initgraph", 0) == 0) at.clear();
        std::smatch m;
        if (std::regex_match(line, m, drawn)) at[{std::stoi(m[1]), std::stoi(m[2])}] = m[3];
    }
    std::erase_if(at, [](const auto& entry) { return words(entry.second).empty(); });
    for (auto& [place, text] : at) text = words(text);
    return at;
}

// The words of every <text> of an SVG, unescaped.
std::vector<std::string> svgTexts(const std::string& svg) {
    static const std::regex text("<text [^>]*>([^<]*)</text>");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
        std::string t = (*it)[1];
        for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
            for (std::size_t at; (at = t.find(entity)) != std::string::npos;) t.replace(at, std::string(entity).size(), c);
        out.push_back(words(t));
    }
    return out;
}

struct TextCase {
    const char* name;
    std::string keys;  // one snapshot, 001
    const char* options;
    const char* language;
    bool graph;
};

TEST(FigureText, HoldsWhatTheScreenShowsInItsLanguage) {
    if (!haveTools()) GTEST_SKIP() << "pdftotext, pdftoppm or rsvg-convert is not installed";
    for (const TextCase& c : {
             TextCase{"one sinusoid", std::string(kOneSinusoid) + "<Right*37><Snap><Esc>N\n", "", "it", true},
             TextCase{"two sinusoids", std::string(kTwoSinusoids) + "<Right*120><Left*7><Snap><Esc>N\n", "--lang en", "en", true},
             TextCase{"two in print", std::string(kTwoSinusoids) + "<Right*15><Snap><Esc>N\n", "--lang de --theme print", "de", true},
             TextCase{"negative phase", "1\n0.002\n50\n-120\n<Left><Right*3><Snap><Esc>N\n", "--lang es", "es", true},
             TextCase{"title screen", "<Snap>1\n10\n314.16\n30\n<Esc>N\n", "--lang fr", "fr", false},
         }) {
        SCOPED_TRACE(c.name);
        const auto run = runHeadless(c.keys, std::string("--svg --pdf ") + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        std::vector<std::string> shown, readouts;  // readouts: the column of the readouts, top to bottom
        if (c.graph) {
            for (const auto& [place, text] : shownStrings(run.trace)) {
                shown.push_back(text);
                if (place.first == 280) readouts.push_back(text);
            }
        } else {
            // The text dump's 25 rows of characters (its colours follow).
            std::istringstream dump(slurp(run.snapDir / "001.txt"));
            std::string line;
            for (int row = 0; row < Console::kRows && std::getline(dump, line); ++row)
                if (!words(line).empty()) shown.push_back(words(line));
        }
        ASSERT_GE(shown.size(), c.graph ? 10u : 5u);

        const std::string svg = slurp(run.snapDir / "001.svg");
        const std::vector<std::string> texts = svgTexts(svg);
        const fs::path pdf = run.snapDir / "001.pdf";
        ASSERT_EQ(sh("pdftotext -enc UTF-8 " + quoted(pdf.string()) + " " + quoted((run.dir / "pdf.txt").string())), 0);
        const std::string found = words(slurp(run.dir / "pdf.txt"));
        for (const std::string& s : shown) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end()) << "not in the SVG: " << s;
            EXPECT_NE(found.find(s), std::string::npos) << "not in the PDF: " << s;
        }
        EXPECT_EQ(texts.size(), shown.size());
        // The readouts read in the order the screen lists them, the text
        // screen's lines top to bottom.
        std::size_t at = 0;
        for (const std::string& s : c.graph ? readouts : shown) {
            const std::size_t next = found.find(s, at);
            EXPECT_NE(next, std::string::npos) << "out of order: " << s;
            if (next != std::string::npos) at = next + s.size();
        }
        if (c.graph) {
            EXPECT_GE(readouts.size(), 8u);
        }
        EXPECT_NE(svg.find(std::string(" xml:lang=\"") + c.language + "\""), std::string::npos);
        EXPECT_NE(slurp(pdf).find(std::string("/Lang (") + c.language + ")"), std::string::npos);
    }
}

// The language tag of every catalogue's figures.
TEST(FigureText, IsTaggedWithEveryLanguage) {
    std::istringstream list(slurp(fs::path(ONDAVIVA_SOURCE_DIR) / "po/LINGUAS"));
    std::vector<std::string> languages{"it"};
    for (std::string word; list >> word;)
        if (word[0] != '#' && word != "it") languages.push_back(word);
    ASSERT_GE(languages.size(), 5u);
    for (const std::string& lang : languages) {
        SCOPED_TRACE(lang);
        const auto run = runHeadless(std::string(kOneSinusoid) + "<Snap><Esc>N\n", "--svg --pdf --lang " + lang);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        for (const char* name : {"001", "final"}) {
            EXPECT_NE(slurp(run.snapDir / (std::string(name) + ".svg")).find(" xml:lang=\"" + lang + "\""), std::string::npos);
            EXPECT_NE(slurp(run.snapDir / (std::string(name) + ".pdf")).find("/Lang (" + lang + ")"), std::string::npos);
        }
    }
}

// The 8-connected pieces of the pixels for which `in` holds.
int pieces(const test::RgbPicture& p, const std::function<bool(std::uint32_t)>& in) {
    std::vector<char> seen(std::size_t(p.width) * p.height, 0);
    int count = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (seen[std::size_t(y) * p.width + x] || !in(p.at(x, y))) continue;
            ++count;
            stack.push_back({x, y});
            seen[std::size_t(y) * p.width + x] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = cx + dx, ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
                        const std::size_t i = std::size_t(ny) * p.width + nx;
                        if (seen[i] || !in(p.at(nx, ny))) continue;
                        seen[i] = 1;
                        stack.push_back({nx, ny});
                    }
            }
        }
    return count;
}

// A black-and-white copy of the print theme still tells the sinusoids apart:
// the page at 300 dpi, in colour to find each curve and in grey as a grey
// printer makes it.
TEST(PrintFigure, TellsTheSinusoidsApartInGreyAndDashesTheSecond) {
    if (!haveTools()) GTEST_SKIP() << "pdftotext, pdftoppm or rsvg-convert is not installed";
    const auto run = runHeadless(std::string(kTwoSinusoids) + "<Snap><Esc>N\n", "--pdf --theme print");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const fs::path pdf = run.snapDir / "001.pdf";
    ASSERT_EQ(test::renderPdf(pdf, run.dir / "colour.png", "-r 300"), 0);
    ASSERT_EQ(test::renderPdf(pdf, run.dir / "grey.png", "-r 300 -gray"), 0);
    const auto colour = test::readRgbPng((run.dir / "colour.png").string());
    const auto grey = test::readRgbPng((run.dir / "grey.png").string());
    ASSERT_EQ(colour.width, 1890);  // 16 cm
    ASSERT_EQ(grey.width, colour.width);
    ASSERT_EQ(grey.height, colour.height);
    // The plot's inside (surface columns 262-627, rows 27-258).
    const double scale = colour.width / 640.0;
    const int left = int(262 * scale), right = int(627 * scale), top = int(27 * scale), bottom = int(258 * scale);
    constexpr std::uint32_t kFirst = 0x680000, kSecond = 0x2C5CF0, kGrid = 0x888888;
    std::map<std::uint32_t, std::pair<double, long>> greyOf;  // sum and count by colour
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            auto& g = greyOf[colour.at(x, y)];
            g.first += grey.at(x, y) & 0xFF;
            ++g.second;
        }
    for (std::uint32_t c : {kFirst, kSecond, kGrid}) ASSERT_GT(greyOf[c].second, 300) << std::hex << c;
    auto mean = [&](std::uint32_t c) { return greyOf[c].first / double(greyOf[c].second); };
    EXPECT_GE(std::abs(mean(kFirst) - mean(kSecond)), 60) << mean(kFirst) << " " << mean(kSecond);
    for (std::uint32_t c : {kFirst, kSecond}) EXPECT_GE(std::abs(mean(c) - mean(kGrid)), 20) << std::hex << c;
    // The first curve is whole but where the second crosses it, the second in dashes.
    test::RgbPicture plot = colour;
    auto inPlot = [&](std::uint32_t want) {
        return [&, want](std::uint32_t c) { return c == want; };
    };
    for (int y = 0; y < plot.height; ++y)
        for (int x = 0; x < plot.width; ++x)
            if (x < left || x > right || y < top || y > bottom) plot.rgb[(std::size_t(y) * plot.width + x) * 3] = 1;
    const int first = pieces(plot, inPlot(kFirst)), second = pieces(plot, inPlot(kSecond));
    EXPECT_LE(first, 12);
    EXPECT_GE(second, 40);
}

// Every kind of shape the surface draws, each in a colour of its own, comes
// back from both writers where the surface has it.
TEST(FigureShapes, EveryKindComesBackFromBothWriters) {
    if (!haveTools()) GTEST_SKIP() << "pdftotext, pdftoppm or rsvg-convert is not installed";
    testing::FixedKeyboard keys;
    Console console(keys);
    SoftwareGraphics g(console, {});
    Drawing drawing;
    g.setDrawingListener(&drawing);
    g.initgraph(9, 2, "");
    std::map<int, const char*> kinds;
    auto kind = [&](int colour, const char* name) {
        kinds[colour] = name;
        g.setcolor(colour);
    };
    g.setfillstyle(1, 1);
    kinds[1] = "bar";
    g.bar(20, 20, 120, 60);
    kind(2, "thin line");
    g.line(20, 80, 300, 110);
    kind(3, "thick line");
    g.setlinestyle(0, 0, 3);
    g.line(20, 130, 300, 160);
    g.setlinestyle(0, 0, 1);
    kind(4, "circle");
    g.circle(400, 100, 40);
    kind(5, "arc");
    g.arc(550, 100, 30, 250, 40);
    kinds[6] = "pixels";
    for (int y = 200; y < 210; ++y)
        for (int x = 20; x < 60; x += 2) g.putpixel(x, y, 6);
    kind(10, "stroked text");
    g.settextstyle(2, 0, 0);
    g.outtextxy(100, 200, "Figure 10");
    kind(11, "vertical text");
    g.settextstyle(2, 1, 0);
    g.outtextxy(600, 200, "vertical");
    kind(12, "bitmap text");
    g.settextstyle(0, 0, 2);
    g.outtextxy(100, 260, "BITMAP");
    // A block put where nothing recorded accounts for it: its pixels.
    std::vector<std::uint8_t> block(g.imagesize(0, 0, 29, 19));
    g.getimage(20, 20, 49, 39, block.data());
    for (std::size_t i = 4; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 13 : 0);
    kinds[13] = "pixel block";
    g.putimage(300, 300, block.data(), 0);

    const fs::path dir = testing::freshRunDir();
    ASSERT_TRUE(writeIndexedPng(dir / "surface.png", Surface::kWidth, Surface::kHeight,
                                {g.surface().data(), std::size_t(Surface::kWidth) * Surface::kHeight})
                    .ok());
    const auto surface = test::readRgbPng((dir / "surface.png").string());
    const FigureCaption caption = graphScreenCaption(nullptr);
    for (FigureFormat format : {FigureFormat::Svg, FigureFormat::Pdf}) {
        const bool svg = format == FigureFormat::Svg;
        SCOPED_TRACE(svg ? "SVG" : "PDF");
        const fs::path file = dir / (svg ? "f.svg" : "f.pdf"), png = dir / (svg ? "svg.png" : "pdf.png");
        std::ofstream(file, std::ios::binary) << graphScreenFigure(format, drawing, kPalette, caption);
        ASSERT_EQ(svg ? test::renderSvg(file, png, 640, 480) : test::renderPdf(file, png, 640, 480), 0);
        const auto picture = test::readRgbPng(png.string());
        ASSERT_EQ(picture.width, 640);
        for (const auto& [number, name] : kinds) {
            const Rgb c = kPalette[number];
            const std::uint32_t rgb = std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
            long lit = 0, matched = 0;
            for (int y = 0; y < surface.height; ++y)
                for (int x = 0; x < surface.width; ++x) {
                    if (surface.at(x, y) != rgb) continue;
                    ++lit;
                    bool found = false;
                    for (int dy = -1; dy <= 1 && !found; ++dy)
                        for (int dx = -1; dx <= 1 && !found; ++dx)
                            found = x + dx >= 0 && y + dy >= 0 && x + dx < 640 && y + dy < 480 &&
                                    picture.at(x + dx, y + dy) == rgb;
                    matched += found;
                }
            EXPECT_GT(lit, 20) << name;
            EXPECT_GE(matched, lit * 95 / 100) << name << ": " << matched << " of " << lit;
        }
    }
}

// The default figure is drawn as the writer drew it before it carried its
// text, its groups and its compression: rendered, the same pixels as the
// figures kept from then (app/tests/fixtures, made by the same command).
TEST(FigureShapes, AreDrawnAsBeforeTheTextLayer) {
    if (!haveTools()) GTEST_SKIP() << "pdftotext, pdftoppm or rsvg-convert is not installed";
    const auto run = runHeadless(std::string(kOneSinusoid) + "<Right*40><Snap><Esc>N\n", "--svg --pdf");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const fs::path fixtures = fs::path(ONDAVIVA_SOURCE_DIR) / "app/tests/fixtures";
    struct Pair {
        fs::path now, before;
        int height;
    };
    for (const Pair& p : {Pair{run.snapDir / "001.svg", fixtures / "one_sinusoid_figure.svg", 480},
                          Pair{run.snapDir / "001.pdf", fixtures / "one_sinusoid_figure.pdf", 480},
                          Pair{run.snapDir / "final.pdf", fixtures / "continue_question_figure.pdf", 400}}) {
        SCOPED_TRACE(p.before.filename().string());
        const bool svg = p.now.extension() == ".svg";
        const fs::path a = run.dir / "now.png", b = run.dir / "before.png";
        ASSERT_EQ(svg ? test::renderSvg(p.now, a, 640, p.height) : test::renderPdf(p.now, a, 640, p.height), 0);
        ASSERT_EQ(svg ? test::renderSvg(p.before, b, 640, p.height) : test::renderPdf(p.before, b, 640, p.height), 0);
        const auto now = test::readRgbPng(a.string()), before = test::readRgbPng(b.string());
        ASSERT_EQ(now.width, 640);
        EXPECT_TRUE(now.rgb == before.rgb);
    }
}

}  // namespace
}  // namespace ondaviva
