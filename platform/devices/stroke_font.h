#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/result.h"

namespace ondaviva {

// The small stroked font of the graph screens: vector glyphs read once from
// the Hershey font data (.jhf sets: the simplex roman set for Latin, the
// Greek set for Ω and α, the Cyrillic set), with °, ƒ, ß, the accented
// letters of the program's languages and the Cyrillic letters the set
// lacks (stroke_accents.h) composed from strokes of those sets. Glyphs are
// found by code point, or by code of the screen's code page, and kept in
// font units: x to the right, y downward, capitals from y = -12 to the
// baseline at y = 9, descenders down to y = 16.
class StrokeFont {
public:
    static constexpr const char* kLatinFile = "rowmans.jhf";
    static constexpr const char* kGreekFile = "greek.jhf";
    static constexpr const char* kCyrillicFile = "cyrillic.jhf";
    static constexpr float kCapTop = -12;
    static constexpr float kBaseline = 9;
    static constexpr float kDescent = 16;  // lowest descender line
    static constexpr float kRise = -16;    // highest line (brackets)
    // Pixels per font unit at magnification 1: capitals 9 pixels high, and
    // brackets to descenders within the 15-pixel line pitch of the panels.
    static constexpr float kPixelsPerUnit = 0.44f;

    struct Point {
        float x, y;
    };
    struct Glyph {
        float left = 0, right = 0;  // advance box: the glyph advances right - left
        std::vector<std::vector<Point>> strokes;
    };

    // The glyphs scaled to pixels for one magnification. Offsets are from the
    // pen position: u to the right, v downward from the cap line.
    struct Segment {
        std::int16_t u1, v1, u2, v2;
    };
    // For the 256 codes of one code page (CodePage::id()).
    struct Layout {
        std::uint32_t codePage = 0;
        std::array<int, 256> advance{};
        std::array<std::uint32_t, 257> first{};  // segments of code c: [first[c], first[c + 1])
        std::vector<Segment> segments;
        int rise = 0;   // rows above the cap line that glyphs may use (positive)
        int depth = 0;  // rows below the cap line down to the lowest descender
    };

    // The font from the .jhf sets in folder, or why not: a file is missing,
    // too large or malformed, or a glyph the program needs cannot be made.
    static Result<StrokeFont> load(const std::filesystem::path& folder);
    // The same from the three sets' text (the page carries them in its
    // module); a reason names the set by its file's name.
    static Result<StrokeFont> fromSets(std::string_view latinSet, std::string_view greekSet,
                                       std::string_view cyrillicSet);
    // One .jhf set: its glyphs in file order (the first is ASCII 32), or the
    // line of a malformed record (bad count, truncated, coordinates out of
    // range, something after its pairs).
    static Result<std::vector<Glyph>> parseSet(std::string_view data);

    // nullptr when the font has no glyph for it.
    const Glyph* glyphOf(char32_t codePoint) const;
    // Every code point the font has a glyph for, in order.
    std::vector<char32_t> codePoints() const;
    // The pixels a code point advances at a magnification, as a layout
    // gives them (the blank's for one without a glyph).
    int advance(char32_t codePoint, int magnification) const;
    // The glyph of a code of the screen's code page.
    const Glyph* glyph(std::uint8_t code) const;
    // The layout of the screen's code page.
    Layout layout(int magnification) const;

private:
    std::vector<Glyph> glyphs_;
    std::vector<std::pair<char32_t, std::uint32_t>> byCodePoint_;  // sorted: code point -> index in glyphs_
};

}  // namespace ondaviva
