#include "platform/devices/stroke_font.h"
#include "platform/devices/tests/test_keyboards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices/console.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/stroke_accents.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

namespace fs = std::filesystem;

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::character(27)) {}
};

using Pixel = std::pair<int, int>;

struct Box {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
};

// A temporary font folder, removed at the end of the test.
struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() /
               ("ondaviva-font-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void write(const std::string& name, const std::string& data) const {
        std::ofstream(path / name, std::ios::binary) << data;
    }
    void copyPackaged(const std::string& name) const {
        fs::copy_file(fs::path(ONDAVIVA_HERSHEY_DIR) / name, path / name);
    }
};

// A graphics surface with the stroked font from a given folder.
struct Screen {
    explicit Screen(std::string fontFolder = ONDAVIVA_HERSHEY_DIR)
        : graphics(console, {[] { return true; }, std::move(fontFolder)}) {
        graphics.initgraph(9, 2, "");
    }
    void clear() {
        graphics.setfillstyle(0, 0);
        graphics.bar(0, 0, 639, 479);
    }
    std::set<Pixel> lit() const {
        std::set<Pixel> out;
        for (int y = 0; y < Surface::kHeight; ++y)
            for (int x = 0; x < Surface::kWidth; ++x)
                if (graphics.surface().at(x, y)) out.insert({x, y});
        return out;
    }
    Box ink() const {
        Box b;
        for (const auto& [x, y] : lit()) {
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
        return b;
    }
    NoKeys keys;
    Console console{keys};
    SoftwareGraphics graphics;
};

// Every character the graph screens write: the ASCII of captions and
// readouts and the five CP437 letters.
std::string programCharacters() {
    std::string all;
    for (int c = 33; c <= 126; ++c) all += static_cast<char>(c);
    return all + toCp437("Ωα°ƒè");
}

// Texts of the graph screens at their widest.
const std::vector<std::string> kCaptions = {
    toCp437("y = ƒ(t)"),
    toCp437("t [s], (scala 1:-1.000E-03)"),
    toCp437("y(t) =-1.00E+01* sin( 3.14E+02*t +-3.00E+01°)"),
    toCp437("y1(t)= 1.00E+01* sin( 3.14E+02*t +-3.00E+01°)"),
    toCp437("Rappres. vettoriale sul piano di Gauss :"),
    toCp437("Ω1 =-1.00E-01 [rad/s]"),
    toCp437("  = ( 7.07E+00 -3.00E+01° )"),
    toCp437("è"),
};

TEST(StrokeFont, EveryCharacterTheProgramDrawsHasStrokes) {
    const auto font = StrokeFont::load(ONDAVIVA_HERSHEY_DIR);
    ASSERT_TRUE(font) << font.reason();
    for (char c : programCharacters()) {
        const auto* glyph = font->glyph(static_cast<std::uint8_t>(c));
        ASSERT_NE(glyph, nullptr) << int(static_cast<std::uint8_t>(c));
        EXPECT_FALSE(glyph->strokes.empty()) << int(static_cast<std::uint8_t>(c));
        EXPECT_GT(glyph->right, glyph->left);
    }
    const auto layout = font->layout(1);
    EXPECT_GT(layout.advance[' '], 0);
    EXPECT_EQ(layout.first[' ' + 1], layout.first[' ']);  // a blank has no strokes
}

// The glyphs fit the 15-pixel line pitch: capitals about 9 pixels high on
// the cap line, everything from brackets to descenders within 15 rows.
TEST(StrokeFont, TextFitsTheLinePitchOfThePanels) {
    Screen screen;
    screen.graphics.settextstyle(2, 0, 0);
    screen.graphics.outtextxy(100, 100, "HE");
    const Box caps = screen.ink();
    EXPECT_EQ(caps.y0, 100);
    EXPECT_GE(caps.y1 - caps.y0 + 1, 9);
    EXPECT_LE(caps.y1 - caps.y0 + 1, 10);
    screen.clear();
    screen.graphics.setcolor(14);
    screen.graphics.outtextxy(100, 100, programCharacters());
    const Box all = screen.ink();
    EXPECT_LE(all.y1 - all.y0 + 1, 15);
    EXPECT_GE(all.y0, 98);
    for (const auto& [x, y] : screen.lit()) ASSERT_EQ(screen.graphics.surface().at(x, y), 14);
}

// textwidth is what outtextxy advances: the ink stays inside it, and a text
// drawn in two pieces at x and x + textwidth(first) is the same picture.
TEST(StrokeFont, TextwidthIsExactlyTheDrawnAdvance) {
    Screen whole, pieces;
    for (auto* s : {&whole, &pieces}) s->graphics.settextstyle(2, 0, 0);
    for (const auto& text : kCaptions) {
        SCOPED_TRACE(fromCp437(text));
        whole.clear();
        pieces.clear();
        const int w = whole.graphics.textwidth(text);
        whole.graphics.outtextxy(20, 200, text);
        const Box ink = whole.ink();
        EXPECT_GE(ink.x0, 20);
        EXPECT_LT(ink.x1, 20 + w);
        EXPECT_GT(ink.x1, 20 + w - 8);  // no more than a bearing is left blank
        const std::size_t cut = text.size() / 2;
        const std::string first = text.substr(0, cut), rest = text.substr(cut);
        pieces.graphics.outtextxy(20, 200, first);
        pieces.graphics.outtextxy(20 + pieces.graphics.textwidth(first), 200, rest);
        EXPECT_EQ(pieces.lit(), whole.lit());
        EXPECT_EQ(pieces.graphics.textwidth(first) + pieces.graphics.textwidth(rest), w);
    }
}

TEST(StrokeFont, ReadoutLinesFitTheSurfaceFromColumn280) {
    Screen screen;
    screen.graphics.settextstyle(2, 0, 0);
    for (const auto& text : kCaptions) EXPECT_LE(280 + screen.graphics.textwidth(text), 640);
}

// Vertical text is the horizontal text turned a quarter turn counter-
// clockwise: it covers rows [y, y + textwidth), its glyph bottoms on column
// x, so y = c - textwidth/2 centres it on row c, left of column x.
TEST(StrokeFont, VerticalTextIsTheHorizontalTurnedAndCentresByItsWidth) {
    Screen horizontal, vertical;
    horizontal.graphics.settextstyle(2, 0, 0);
    vertical.graphics.settextstyle(2, 1, 0);
    for (const auto& text : kCaptions) {
        SCOPED_TRACE(fromCp437(text));
        horizontal.clear();
        vertical.clear();
        const int w = vertical.graphics.textwidth(text);
        EXPECT_EQ(w, horizontal.graphics.textwidth(text));
        const int c = 240, y = c - w / 2, x = 258;
        vertical.graphics.outtextxy(x, y, text);
        horizontal.graphics.outtextxy(0, 200, text);
        const Box ink = vertical.ink();
        EXPECT_GE(ink.y0, y);
        EXPECT_LT(ink.y1, y + w);
        EXPECT_LE(ink.x1, x);
        EXPECT_GE(ink.x0, x - 15);
        if (text.front() != ' ') {  // leading blanks move the ink off the middle
            EXPECT_LE(std::abs((ink.y0 + ink.y1) / 2 - c), 4);
        }
        // Turned back: u along the text from the bottom, v from the left.
        std::set<Pixel> turned;
        const int depth = 12;  // rows from the cap line to the descender line
        for (const auto& [px, py] : vertical.lit())
            turned.insert({y + w - 1 - py, 200 + px - (x - depth)});
        EXPECT_EQ(turned, horizontal.lit());
    }
}

TEST(StrokeFont, CharactersWithoutGlyphAdvanceByABlank) {
    Screen screen;
    screen.graphics.settextstyle(2, 0, 0);
    const std::string none = "\x01\xDB";
    EXPECT_EQ(screen.graphics.textwidth(none), 2 * screen.graphics.textwidth(" "));
    screen.graphics.outtextxy(10, 10, none);
    EXPECT_TRUE(screen.lit().empty());
}

TEST(StrokeFont, TextFarOffTheSurfaceIsHarmless) {
    Screen screen;
    for (int direction : {0, 1}) {
        screen.graphics.settextstyle(2, direction, 0);
        for (const auto& [x, y] : std::vector<Pixel>{
                 {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {-30000, 100}, {100, 30000}})
            screen.graphics.outtextxy(x, y, kCaptions[2]);
    }
    EXPECT_TRUE(screen.lit().empty());
    screen.graphics.settextstyle(2, 0, 0);
    screen.graphics.outtextxy(632, 470, "WW");  // clipped at the corner
    EXPECT_FALSE(screen.lit().empty());
}

// Without a usable font the text is the 8x8 bitmap font at size 1, in the
// requested direction, 8 pixels per character.
void expectBitmapFallback(const std::string& folder) {
    Screen fallback(folder), bitmap;
    fallback.graphics.settextstyle(2, 0, 0);
    bitmap.graphics.settextstyle(0, 0, 1);
    EXPECT_EQ(fallback.graphics.textwidth("reale"), 40);
    fallback.graphics.outtextxy(230, 363, "reale");
    bitmap.graphics.outtextxy(230, 363, "reale");
    EXPECT_FALSE(fallback.lit().empty());
    EXPECT_EQ(fallback.lit(), bitmap.lit());

    fallback.clear();
    fallback.graphics.settextstyle(2, 1, 0);
    const std::string caption = "y, (scala 1: 5.000E-01)";
    const int w = fallback.graphics.textwidth(caption);
    EXPECT_EQ(w, 8 * static_cast<int>(caption.size()));
    fallback.graphics.outtextxy(258, 142 - w / 2, caption);
    const Box ink = fallback.ink();
    EXPECT_GE(ink.y0, 142 - w / 2);
    EXPECT_LT(ink.y1, 142 - w / 2 + w);
    EXPECT_LE(ink.x1, 258);
    EXPECT_GE(ink.x0, 258 - 7);
}

TEST(StrokeFontFallback, MissingFolderGivesTheBitmapFont) {
    expectBitmapFallback("/nonexistent/ondaviva-fonts");
}

TEST(StrokeFontFallback, CorruptOrMissingSetGivesTheBitmapFont) {
    TempFolder folder;
    folder.copyPackaged(StrokeFont::kGreekFile);
    folder.write(StrokeFont::kLatinFile, "\x7f\x45garbage\n\n12345 99Q\n");
    expectBitmapFallback(folder.path.string());

    TempFolder latinOnly;
    latinOnly.copyPackaged(StrokeFont::kLatinFile);
    expectBitmapFallback(latinOnly.path.string());
}

// What a caller that shows the font's failure is told: the file it could
// not read, or the set that is not one and why.
TEST(StrokeFontLoad, NamesTheFileItCouldNotUseAndWhy) {
    TempFolder folder;
    folder.copyPackaged(StrokeFont::kGreekFile);
    folder.copyPackaged(StrokeFont::kCyrillicFile);
    const std::pair<std::string, std::string> sets[] = {
        {"\x7f\x45garbage\n\n12345 99Q\n", "line 1 is no well-formed record"},
        {"    1  1JZ\n    2  1JZ\n", "it holds 2 glyphs, fewer than 95"},
    };
    for (const auto& [latin, why] : sets) {
        folder.write(StrokeFont::kLatinFile, latin);
        const auto font = StrokeFont::load(folder.path);
        ASSERT_FALSE(font);
        EXPECT_EQ(font.reason(), folder.path.string() + ": rowmans.jhf is not a set of the stroked font (" + why + ")");
    }

    fs::remove(folder.path / StrokeFont::kLatinFile);
    const auto missing = StrokeFont::load(folder.path);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.reason(), (folder.path / StrokeFont::kLatinFile).string() + ": No such file or directory");
}

// A letter the program needs that cannot be made from a set's glyphs is
// named: one the set should hold, or one made with a mark it lacks.
TEST(StrokeFontLoad, NamesALetterThatCannotBeMade) {
    const StrokeFont::Glyph drawn{-5, 5, {{{-3, -12}, {3, 9}}, {{-3, 0}, {3, 0}}}};
    const StrokeFont::Glyph blank{-5, 5, {}};
    const std::pair<char, const char*> cases[] = {
        {'I', "the letter \u0418 cannot be made from its glyphs"},  // И, in the set
        {'.', "the letter \u0451 cannot be made from its glyphs"},  // ё, the first with dots
    };
    for (const auto& one : cases) {
        // (Named, not bound: emscripten's compiler cannot capture a structured binding.)
        const char missing = one.first;
        const auto letters =
            cyrillicLetters([&](char c) -> const StrokeFont::Glyph& { return c == missing ? blank : drawn; });
        ASSERT_FALSE(letters) << missing;
        EXPECT_EQ(letters.reason(), one.second);
    }
}

TEST(StrokeFontFallback, FontIsReadOnceAndKept) {
    TempFolder folder;
    folder.copyPackaged(StrokeFont::kLatinFile);
    folder.copyPackaged(StrokeFont::kGreekFile);
    folder.copyPackaged(StrokeFont::kCyrillicFile);
    Screen screen(folder.path.string());
    screen.graphics.settextstyle(2, 0, 0);
    const int stroked = screen.graphics.textwidth("reale");
    EXPECT_NE(stroked, 40);
    fs::remove_all(folder.path);
    screen.graphics.settextstyle(0, 0, 1);
    screen.graphics.settextstyle(2, 1, 0);
    EXPECT_EQ(screen.graphics.textwidth("reale"), stroked);
}

// The reader refuses damaged records instead of drawing nonsense, naming
// the line the record starts on.
TEST(StrokeFontParse, RefusesMalformedRecords) {
    struct Case {
        const char* what;
        std::string data;
        int line;
    };
    const Case bad[] = {
        {"count not a number", "12345 x9MWRFRT RRYQZR[SZRY\n", 1},
        {"count zero", "12345  0\n", 1},
        {"count too large", "12345999" + std::string(40, 'R') + "\n", 1},
        {"truncated record", "12345  9MWRFRT RRYQZR\n", 1},
        {"coordinate out of range", "12345  3MW!FRT\n", 1},
        {"advance box reversed", "12345  1WM\n", 1},
        {"junk after the record", "12345  1JZxx\n", 1},
        {"short line", "123\n", 1},
        {"after a good record and a blank line", "    1  1JZ\n\n    2  1ZJ\n", 3},
        {"after a record that went on", "  715  6JZNFNM\n RVFVM\n  716  2JZ!!\n", 3},
        {"truncated at the end of the set", "    1  1JZ\n  715  6JZNFNM\n RV\n", 2},
    };
    for (const Case& c : bad) {
        const auto set = StrokeFont::parseSet(c.data);
        ASSERT_FALSE(set) << c.what;
        EXPECT_EQ(set.reason(), "line " + std::to_string(c.line) + " is no well-formed record") << c.what;
    }
}

TEST(StrokeFontParse, ReadsRecordsWithPenLiftsLineEndsAndContinuations) {
    const auto set = StrokeFont::parseSet(
        "    1  1JZ\r\n"
        "  714  9MWRFRT RRYQZR[SZRY\n"
        "\n"
        "  715  6JZNFNM\n RVFVM\n");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->size(), 3u);
    EXPECT_EQ((*set)[0].left, -8);
    EXPECT_EQ((*set)[0].right, 8);
    EXPECT_TRUE((*set)[0].strokes.empty());
    ASSERT_EQ((*set)[1].strokes.size(), 2u);
    EXPECT_EQ((*set)[1].strokes[0].size(), 2u);
    EXPECT_EQ((*set)[1].strokes[1].size(), 5u);
    EXPECT_EQ((*set)[1].strokes[0][0].x, 0);
    EXPECT_EQ((*set)[1].strokes[0][0].y, -12);
    EXPECT_EQ((*set)[2].strokes.size(), 2u);  // the record went on in the next line
}

}  // namespace
}  // namespace ondaviva
