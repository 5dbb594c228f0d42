#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// The accented letters of code page 437 that Italian, English, Spanish,
// French and German write (à é ñ ç ü Ä É ...) and ß, which the Hershey sets
// lack, composed from strokes of the set's own glyphs: the letter, with its
// mark made from the set's \ / ~ . , and o, shrunk and placed above it (below
// for the cedilla). An i loses its dot under a mark; ß is the B narrowed,
// its stem carried below the baseline.
//
// ascii gives the set's glyph of an ASCII character. The result holds one
// glyph per letter, with its CP437 code; nullopt when a glyph it is made
// from has no strokes.
using AsciiGlyphs = std::function<const StrokeFont::Glyph&(char)>;
std::optional<std::vector<std::pair<std::uint8_t, StrokeFont::Glyph>>> composeAccentedLetters(
    const AsciiGlyphs& ascii);

}  // namespace ondaviva
