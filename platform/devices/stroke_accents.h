#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices/stroke_font.h"

namespace ondaviva {

// The box that a glyph's strokes cover, in font units; empty without strokes.
struct InkBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x0 > x1; }
    float cx() const { return (x0 + x1) / 2; }
};
InkBox inkOf(const std::vector<std::vector<StrokeFont::Point>>& strokes);

// The accented letters the program's languages write (à é ñ ç ü Ä É ă ș ț
// ą ł ż ã õ Ë ...) and ß, which the Hershey sets lack, composed from
// strokes of the set's own glyphs: the letter, with its mark made from the
// set's \ / ~ . , and o, shrunk and placed above it (below for the cedilla,
// the comma below and the ogonek; across the stem for ł), or drawn as a
// small arc (the breve). An i loses its dot under a mark. ß is drawn in
// the set's stroke: a stem on the baseline, its top arched over into two
// bowls (a narrowed B, as a β, reads as the Greek letter).
//
// ascii gives the set's glyph of an ASCII character. The result holds one
// glyph per letter, with its code point; when a glyph it is made from has
// no strokes, the reason names the letter that cannot be made.
using AsciiGlyphs = std::function<const StrokeFont::Glyph&(char)>;
using ComposedLetters = std::vector<std::pair<char32_t, StrokeFont::Glyph>>;
Result<ComposedLetters> composeAccentedLetters(const AsciiGlyphs& ascii);

// The Cyrillic letters of the Hershey Cyrillic set, which keeps the ASCII
// positions in an order of its own, and those it lacks composed from its
// strokes: Й (И with the breve of its й), э (its Э made small: the set
// draws Э in both places), Є є (Э э turned about), Ґ ґ (Г г with an
// upturn), І і Ї ї (the stem and serifs of И и, with a dot or two), Ё ё
// (Е е with two dots). cyrillic gives the set's glyph of an ASCII position;
// the reason names a letter that cannot be made (or taken: no strokes).
Result<ComposedLetters> cyrillicLetters(const AsciiGlyphs& cyrillic);

// Why a letter cannot be made from the set's glyphs, naming it.
std::string letterNotMade(char32_t letter);

}  // namespace ondaviva
