// The letters of Romanian, Albanian, Ukrainian, Portuguese and Polish in
// each font: the 8x16 of the text screen, the 8x8 and the stroked font of
// the graph screens draw every one of them as itself (never blank, never
// as "?"), and a code page made for them shows those glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/devices/bitmap_fonts.h"
#include "platform/devices/stroke_accents.h"
#include "platform/devices/stroke_font.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace ondaviva {
namespace {

constexpr const char* kAlphabets[] = {
    "AĂÂBCDEFGHIÎJKLMNOPQRSȘTȚUVWXYZ aăâbcdefghiîjklmnopqrsștțuvwxyz ŞşŢţ",  // ro
    "ABCÇDEËFGHIJKLMNOPQRSTUVXYZ abcçdeëfghijklmnopqrstuvxyz",             // sq
    "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ абвгґдеєжзиіїйклмнопрстуфхцчшщьюяʼ’",  // uk
    "ÁÀÂÃÇÉÊÍÓÔÕÚÜ áàâãçéêíóôõúü",                                         // pt
    "AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ aąbcćdeęfghijklłmnńoóprsśtuwyzźż",    // pl
};

std::u32string codePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();)
        if (const auto u = decodeUtf8(utf8, i); u && *u != U' ') out += *u;
    return out;
}

template <class Glyph>
bool blank(const Glyph& g) {
    return std::all_of(g.begin(), g.end(), [](auto row) { return row == 0; });
}

bool sameStrokes(const StrokeFont::Glyph& a, const StrokeFont::Glyph& b) {
    return std::equal(a.strokes.begin(), a.strokes.end(), b.strokes.begin(), b.strokes.end(),
                      [](const auto& s, const auto& t) {
                          return std::equal(s.begin(), s.end(), t.begin(), t.end(),
                                            [](auto p, auto q) { return p.x == q.x && p.y == q.y; });
                      });
}

class Alphabets : public ::testing::Test {
protected:
    void TearDown() override { useCodePage(CodePage::cp437()); }
    Result<StrokeFont> font_ = StrokeFont::load(ONDAVIVA_HERSHEY_DIR);
};

TEST_F(Alphabets, EveryLetterHasItsOwnGlyphInEachFont) {
    ASSERT_TRUE(font_);
    const auto question16 = consoleGlyph(U'?');
    const auto question8 = smallGlyph(U'?');
    for (const char* alphabet : kAlphabets)
        for (char32_t u : codePoints(alphabet)) {
            SCOPED_TRACE(std::string(alphabet) + ": U+" + std::to_string(unsigned(u)));
            const auto big = consoleGlyph(u);
            ASSERT_TRUE(big);
            EXPECT_FALSE(blank(*big));
            EXPECT_NE(*big, *question16);
            const auto small = smallGlyph(u);
            ASSERT_TRUE(small);
            EXPECT_FALSE(blank(*small));
            EXPECT_NE(*small, *question8);
            const StrokeFont::Glyph* stroked = font_->glyphOf(u);
            ASSERT_NE(stroked, nullptr);
            EXPECT_FALSE(stroked->strokes.empty());
            EXPECT_GT(stroked->right, stroked->left);
        }
}

// Letters told apart by their marks are drawn apart: the comma below from
// the cedilla (ș ş), a mark from its bare letter, Є from Э, Ґ from Г.
TEST_F(Alphabets, MarkedLettersDifferFromTheirNeighbours) {
    ASSERT_TRUE(font_);
    const std::pair<char32_t, char32_t> pairs[] = {
        {U'ș', U'ş'}, {U'Ț', U'Ţ'}, {U'ă', U'â'}, {U'ą', U'a'}, {U'ł', U'l'}, {U'Ł', U'L'},
        {U'ż', U'ź'}, {U'Ë', U'E'}, {U'õ', U'o'}, {U'Є', U'Э'}, {U'є', U'э'}, {U'Ґ', U'Г'},
        {U'ґ', U'г'}, {U'Ї', U'І'}, {U'ї', U'і'}, {U'Й', U'И'},
    };
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(std::to_string(unsigned(a)) + " vs " + std::to_string(unsigned(b)));
        EXPECT_NE(*consoleGlyph(a), *consoleGlyph(b));
        EXPECT_NE(*smallGlyph(a), *smallGlyph(b));
        EXPECT_FALSE(sameStrokes(*font_->glyphOf(a), *font_->glyphOf(b)));
    }
    // A small letter stays small: є and э within the x-height, as е is.
    for (char32_t u : {U'є', U'э'})
        EXPECT_GE(inkOf(font_->glyphOf(u)->strokes).y0, inkOf(font_->glyphOf(U'е')->strokes).y0) << unsigned(u);
}

// ß is a German letter, not the Greek β: it stands on the baseline, where β
// carries its stem below.
TEST_F(Alphabets, SharpSStandsOnTheBaseline) {
    ASSERT_TRUE(font_);
    const InkBox ss = inkOf(font_->glyphOf(U'ß')->strokes);
    const InkBox l = inkOf(font_->glyphOf(U'l')->strokes);
    EXPECT_EQ(ss.y1, StrokeFont::kBaseline);
    EXPECT_EQ(ss.y0, l.y0);  // as tall as an l
}

// Code page 437's Greek letters and the graph screens' ω in the 8x8 font
// (the text of a graph screen without its stroked font) are themselves, in
// the 8x16 font's shape: each ink row of the 8x8 glyph is a row of the 8x16
// one, in the same order, so no other character's glyph (Ω as ┘, α as ß, σ
// as ≤) passes; each stands where its kind of letter stands (a capital as
// A, a small letter as a, δ as b, φ as p below the baseline) and as wide.
TEST_F(Alphabets, TheGreekLettersOfThe8x8FontAreThe8x16FontsShapes) {
    auto inkRows = [](const Glyph8& g) {
        std::pair<int, int> rows{8, -1};
        for (int r = 0; r < 8; ++r)
            if (g[static_cast<std::size_t>(r)] != 0) rows = {std::min(rows.first, r), r};
        return rows;
    };
    auto inkColumns = [](const Glyph8& g) {
        int columns = 0;
        for (int c = 0; c < 8; ++c)
            if (std::any_of(g.begin(), g.end(), [c](auto row) { return row & (0x80 >> c); })) ++columns;
        return columns;
    };
    auto rowsOfTheTallGlyph = [](const Glyph8& small, const Glyph16& tall) {
        std::size_t at = 0;
        for (const std::uint8_t row : small) {
            if (row == 0) continue;
            while (at < tall.size() && tall[at] != row) ++at;
            if (at == tall.size()) return false;
            ++at;
        }
        return true;
    };
    struct Letter {
        char32_t letter;
        int code;  // in code page 437; 0 for none
        char32_t standsAs;
    };
    const Letter letters[] = {
        {U'α', 0xE0, U'a'}, {U'Γ', 0xE2, U'A'}, {U'π', 0xE3, U'a'}, {U'Σ', 0xE4, U'A'},
        {U'σ', 0xE5, U'a'}, {U'τ', 0xE7, U'a'}, {U'Φ', 0xE8, U'A'}, {U'Θ', 0xE9, U'A'},
        {U'Ω', 0xEA, U'A'}, {U'δ', 0xEB, U'b'}, {U'φ', 0xED, U'p'}, {U'ε', 0xEE, U'a'},
        {U'ω', 0, U'a'},
    };
    for (const Letter& l : letters) {
        SCOPED_TRACE(static_cast<unsigned>(l.letter));
        const Glyph8 g = *smallGlyph(l.letter);
        EXPECT_TRUE(rowsOfTheTallGlyph(g, *consoleGlyph(l.letter)));
        EXPECT_EQ(inkRows(g), inkRows(*smallGlyph(l.standsAs)));
        EXPECT_GE(inkColumns(g), 6);
        // The codes the screens write show it.
        if (l.code != 0) {
            EXPECT_EQ(smallGlyphs()[static_cast<std::size_t>(l.code)], g);
        }
    }
    EXPECT_NE(*smallGlyph(U'Ω'), *smallGlyph(U'┘'));
    EXPECT_NE(*smallGlyph(U'α'), *smallGlyph(U'ß'));
}

// Every code of code page 437 that the text screen draws, a graph screen
// without its stroked font draws too: none is left blank (∞ ∩ ≡ ₧ ⌐ the
// 8x8 font lacks).
TEST_F(Alphabets, The8x8FontLeavesNoCodeOfCodePage437Blank) {
    useCodePage(CodePage::cp437());
    const auto& big = consoleGlyphs();
    const auto& small = smallGlyphs();
    auto ink = [](const auto& g) { return std::any_of(g.begin(), g.end(), [](auto row) { return row != 0; }); };
    for (int code = 1; code < 256; ++code) {
        const auto c = static_cast<std::size_t>(code);
        if (ink(big[c])) {
            EXPECT_TRUE(ink(small[c])) << "code " << code;
        }
    }
    // ≡ is three bars apart, ∞ two loops side by side.
    const Glyph8 same = *smallGlyph(U'≡'), infinity = *smallGlyph(U'∞');
    EXPECT_EQ(std::count_if(same.begin(), same.end(), [](auto row) { return row != 0; }), 3);
    EXPECT_EQ(same[1], same[3]);
    EXPECT_EQ(same[2], 0);
    EXPECT_EQ(std::count_if(infinity.begin(), infinity.end(), [](auto row) { return row != 0; }), 3);
}

// In a code page made for an alphabet, each code shows its letter's glyph.
TEST_F(Alphabets, TheirCodePagesShowTheirGlyphs) {
    ASSERT_TRUE(font_);
    for (const char* alphabet : kAlphabets) {
        useCodePage(CodePage::forText(alphabet));
        const auto& big = consoleGlyphs();
        const auto& small = smallGlyphs();
        const auto layout = font_->layout(1);
        for (char32_t u : codePoints(alphabet)) {
            const auto code = unicodeToCp437(u);
            ASSERT_TRUE(code) << alphabet << " U+" << unsigned(u);
            EXPECT_EQ(big[*code], *consoleGlyph(u));
            EXPECT_EQ(small[*code], *smallGlyph(u));
            EXPECT_EQ(font_->glyph(*code), font_->glyphOf(u));
            EXPECT_GT(layout.first[*code + 1], layout.first[*code]) << "no strokes laid out for U+" << unsigned(u);
        }
    }
}

}  // namespace
}  // namespace ondaviva
