#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The bitmap fonts: the 8x16 font of the text screen and the 8x8 font of the
// graphics screens' bitmap text, from the packaged VGA console fonts (made
// at build time by tools/psf_to_cpp.cpp). Row r of a glyph is rows[r], bit 7
// the leftmost pixel.
namespace ondaviva {

template <std::size_t Rows>
struct UnicodeGlyph {
    char32_t codePoint;
    std::array<std::uint8_t, Rows> rows;
};
using Glyph16 = std::array<std::uint8_t, 16>;
using Glyph8 = std::array<std::uint8_t, 8>;

// Every code point of each console font with its glyph, in code point order
// (block characters a font lacks drawn by the generator).
extern const std::span<const UnicodeGlyph<16>> kVga16Glyphs;
extern const std::span<const UnicodeGlyph<8>> kVga8Glyphs;

// The glyph of a code point, nullopt when the font has none. A letter the
// font lacks is composed from its own glyphs where it can be (the 8x8 font's
// ș ț Ș Ț from its ş ţ Ş Ţ, with a comma for the cedilla; its … from dots,
// its ≡ from the bars of its =), and the modifier apostrophe ʼ is drawn as
// the right quotation mark ’. The Greek letters of code page 437 and the
// graph screens' ω, which the 8x8 font draws as other characters, come from
// the 8x16 font, and so do code page 437's ∞ ∩ ₧ ⌐, which it lacks (their
// rows taken two by two).
std::optional<Glyph16> consoleGlyph(char32_t u);
std::optional<Glyph8> smallGlyph(char32_t u);

// The glyphs of the 256 codes of the screen's code page (platform/text/cp437.h).
// Code 0x00 and a character of code page 437 the font lacks are blank; a
// letter a code page of its own holds that neither font nor composition
// draws shows as "?".
const std::array<Glyph16, 256>& consoleGlyphs();
const std::array<Glyph8, 256>& smallGlyphs();

}  // namespace ondaviva
