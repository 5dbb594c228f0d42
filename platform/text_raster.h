#pragma once

#include <cstdint>
#include <string_view>

#include "platform/stroke_font.h"
#include "platform/surface.h"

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

int strokeTextWidth(const StrokeFont::Layout& layout, std::string_view text);
void drawStrokeText(Surface& surface, const StrokeFont::Layout& layout, TextPlacement at,
                    std::string_view text, std::uint8_t colour);

constexpr int kBitmapCell = 8;
int bitmapTextWidth(int magnification, std::string_view text);
void drawBitmapText(Surface& surface, int magnification, TextPlacement at, std::string_view text,
                    std::uint8_t colour);

}  // namespace ondaviva
