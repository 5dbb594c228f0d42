#include "platform/devices/bitmap_fonts.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

template <std::size_t Rows>
std::optional<std::array<std::uint8_t, Rows>> find(std::span<const UnicodeGlyph<Rows>> font, char32_t u) {
    const auto it = std::lower_bound(font.begin(), font.end(), u,
                                     [](const UnicodeGlyph<Rows>& g, char32_t v) { return g.codePoint < v; });
    if (it == font.end() || it->codePoint != u) return std::nullopt;
    return it->rows;
}

// Characters drawn with another's glyph.
constexpr struct {
    char32_t shown, as;
} kSameGlyph[] = {{0x02BC, 0x2019}};  // MODIFIER LETTER APOSTROPHE as ’

// Letters with a comma below, made from the same letter with a cedilla.
constexpr struct {
    char32_t comma, cedilla;
} kCommaBelow[] = {{0x0218, 0x015E}, {0x0219, 0x015F}, {0x021A, 0x0162}, {0x021B, 0x0163}};

// Letters the packaged 8x8 font holds another character's glyph for (┘ as
// Ω, ß as α, ≤ as σ, a fragment as ω: its Greek letters stand a place or
// more away from their own): code page 437's Greek letters and the graph
// screens' ω, taken from the 8x16 font instead, its rows picked so that its
// capital height (rows 2-11) and x-height (rows 5-11) land where the 8x8
// font's stand (rows 0-6 and 2-6), row 13 its descender. The 8x8 font's own
// ß and µ are right and stay.
constexpr char32_t kFromTheTextFont[] = {
    0x03B1, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x03C4, 0x03A6,  // α Γ π Σ σ τ Φ
    0x0398, 0x03A9, 0x03B4, 0x03C6, 0x03B5, 0x03C9,          // Θ Ω δ φ ε ω
};
constexpr std::array<std::size_t, 8> kTextFontRows = {2, 3, 5, 7, 9, 10, 11, 13};

std::optional<Glyph8> fromTheTextFont(char32_t u) {
    if (std::find(std::begin(kFromTheTextFont), std::end(kFromTheTextFont), u) == std::end(kFromTheTextFont))
        return std::nullopt;
    const auto big = find(kVga16Glyphs, u);
    if (!big) return std::nullopt;
    Glyph8 g{};
    for (std::size_t r = 0; r < g.size(); ++r) g[r] = (*big)[kTextFontRows[r]];
    return g;
}

// Characters of code page 437 the 8x8 font lacks (∞ ∩ ₧ ⌐): the 8x16
// font's, its rows taken two by two, from row 0 or row 1, whichever joins
// fewer pairs of unlike rows (∞ keeps its two loops, ∩ its arch).
constexpr char32_t kSqueezedFromTheTextFont[] = {0x221E, 0x2229, 0x20A7, 0x2310};

std::optional<Glyph8> squeezedFromTheTextFont(char32_t u) {
    if (std::find(std::begin(kSqueezedFromTheTextFont), std::end(kSqueezedFromTheTextFont), u) ==
        std::end(kSqueezedFromTheTextFont))
        return std::nullopt;
    const auto big = find(kVga16Glyphs, u);
    if (!big) return std::nullopt;
    auto row = [&](std::size_t r) -> std::uint8_t { return r < big->size() ? (*big)[r] : 0; };
    auto joined = [&](std::size_t start) {
        int unlike = 0;
        for (std::size_t r = start; r < big->size(); r += 2)
            if (row(r) != 0 && row(r + 1) != 0 && row(r) != row(r + 1)) ++unlike;
        return unlike;
    };
    const std::size_t start = joined(1) < joined(0) ? 1 : 0;
    Glyph8 g{};
    for (std::size_t r = 0; r < g.size(); ++r) g[r] = row(start + 2 * r) | row(start + 2 * r + 1);
    return g;
}

// The 8x8 font draws a cedilla in its last two rows, under a letter raised
// to make room: the comma takes them, upright under the letter's middle.
std::optional<Glyph8> composedSmall(char32_t u) {
    for (const auto& c : kCommaBelow) {
        if (c.comma != u) continue;
        auto g = find(kVga8Glyphs, c.cedilla);
        if (!g) return std::nullopt;
        (*g)[6] = 0x18;  // ...##...
        (*g)[7] = 0x30;  // ..##....
        return g;
    }
    if (u == 0x2261) {  // ≡ : three bars of the = at rows 1, 3 and 5
        auto equals = find(kVga8Glyphs, U'=');
        if (!equals) return std::nullopt;
        const auto bar = std::find_if(equals->begin(), equals->end(), [](std::uint8_t row) { return row != 0; });
        if (bar == equals->end()) return std::nullopt;
        Glyph8 g{};
        g[1] = g[3] = g[5] = *bar;
        return g;
    }
    if (auto g = squeezedFromTheTextFont(u)) return g;
    if (u == 0x2026) {  // … : three dots on the full stop's rows
        auto dot = find(kVga8Glyphs, U'.');
        if (!dot) return std::nullopt;
        Glyph8 g{};
        for (std::size_t r = 0; r < g.size(); ++r)
            if ((*dot)[r] != 0) g[r] = 0xDB;  // ##.##.##
        return g;
    }
    return std::nullopt;
}

template <std::size_t Rows, class Compose>
std::optional<std::array<std::uint8_t, Rows>> glyphOf(std::span<const UnicodeGlyph<Rows>> font, char32_t u,
                                                     Compose compose) {
    if (auto g = find(font, u)) return g;
    for (const auto& same : kSameGlyph)
        if (same.shown == u) return find(font, same.as);
    return compose(u);
}

// The tables of each code page used so far, by its number.
template <std::size_t Rows, class GlyphOf>
const std::array<std::array<std::uint8_t, Rows>, 256>& tableFor(const CodePage& page, GlyphOf glyphOf) {
    using Table = std::array<std::array<std::uint8_t, Rows>, 256>;
    static std::map<std::uint32_t, std::unique_ptr<Table>> tables;
    auto& table = tables[page.id()];
    if (!table) {
        table = std::make_unique<Table>();
        const CodePage& cp437 = CodePage::cp437();
        const auto question = glyphOf(U'?');
        for (int c = 1; c < 256; ++c) {
            const auto code = static_cast<std::uint8_t>(c);
            const char32_t u = page.toUnicode(code);
            if (auto g = glyphOf(u)) {
                (*table)[code] = *g;
            } else if (u != cp437.toUnicode(code) && question) {
                (*table)[code] = *question;
            }
        }
    }
    return *table;
}

}  // namespace

std::optional<Glyph16> consoleGlyph(char32_t u) {
    return glyphOf(kVga16Glyphs, u, [](char32_t) { return std::optional<Glyph16>(); });
}

std::optional<Glyph8> smallGlyph(char32_t u) {
    if (auto g = fromTheTextFont(u)) return g;
    return glyphOf(kVga8Glyphs, u, composedSmall);
}

const std::array<Glyph16, 256>& consoleGlyphs() { return tableFor<16>(screenCodePage(), consoleGlyph); }

const std::array<Glyph8, 256>& smallGlyphs() { return tableFor<8>(screenCodePage(), smallGlyph); }

}  // namespace ondaviva
