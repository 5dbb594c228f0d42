#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/devices/stroke_font.h"
#include "platform/devices/surface.h"

// Text on the graphics surface, in the stroked font or the 8x8 bitmap font,
// horizontal or turned a quarter turn counter-clockwise.
//
// Horizontal text starts at column x and runs right over textwidth columns;
// row y is its top: the cap line of the stroked font (brackets rise two rows
// above it), the top row of the 8x8 cells.
//
// Vertical text reads bottom to top: it covers rows [y, y + textwidth), its
// first character at the bottom, so a caller that writes y = c - textwidth/2
// centres it on row c. The glyph tops face left and the glyph bottoms (the
// lowest descender line of the stroked font, the bottom row of an 8x8 cell)
// lie on column x: the text stands left of x, as a caption left of a plot.
namespace ondaviva {

struct TextPlacement {
    int x = 0;
    int y = 0;
    bool vertical = false;
};

// The stroked font at one magnification, with the pixels of each glyph
// worked out once, at its first use (its strokes walked by the rule of
// drawLine, each pixel kept once): a text is drawn by copying the pixels of
// its glyphs, turned for vertical text, instead of walking their strokes at
// every call.
class StrokeText {
public:
    explicit StrokeText(StrokeFont::Layout layout);

    int width(std::string_view text) const;
    void draw(Surface& surface, TextPlacement at, std::string_view text,
              std::uint8_t colour) const;

private:
    // The pixels of a glyph: entries [first, first + count) of the tables,
    // within the ink box u0..u1, v0..v1 (offsets from the pen and cap line).
    struct Glyph {
        std::uint32_t first = 0, count = 0;
        std::int16_t u0 = 0, u1 = -1, v0 = 0, v1 = -1;
        bool pending = false;  // has strokes whose pixels are not worked out yet
    };
    struct Ink {
        std::int16_t u, v;
    };

    StrokeFont::Layout layout_;
    // Where the glyphs' pixels reach: u from u0 to the text's width plus
    // over, v from v0 to v1 (a glyph may reach past its advance).
    struct {
        int u0 = 0, over = 0, v0 = 0, v1 = 0;
    } reach_;
    std::span<const StrokeFont::Segment> segments(std::uint8_t c) const;
    // Works out the pixels of the glyphs of text that are still pending.
    void workOut(std::string_view text) const;

    // The pixels are a cache filled as texts are drawn, hence mutable.
    mutable std::array<Glyph, 256> glyphs_{};
    mutable std::vector<Ink> ink_;
    // The same pixels as offsets in the surface's row-major pixels: from the
    // pen on the cap line for horizontal text, and for vertical text from the
    // pen on column x - depth (u runs up the rows, v along the columns).
    mutable std::vector<std::int32_t> across_, turned_;
    mutable std::vector<std::uint8_t> grid_;  // scratch of workOut
};

constexpr int kBitmapCell = 8;
int bitmapTextWidth(int magnification, std::string_view text);
void drawBitmapText(Surface& surface, int magnification, TextPlacement at, std::string_view text,
                    std::uint8_t colour);

}  // namespace ondaviva
