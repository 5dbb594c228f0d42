#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/figures/drawing.h"

namespace ondaviva {

class Console;
class Drawing;
struct StrokeMetrics;

// What a vector figure is drawn with: filled pixel rectangles, stroked
// segments, circles and arcs between pixel centres, and glyphs placed
// along a text. Coordinates are surface pixels, y downward: pixel (x, y)
// is the square x..x+1, y..y+1, its centre (x + 0.5, y + 0.5). Colours are
// colour numbers; the writer looks them up in its palette.
struct FigureRect {
    int x, y, width, height;
};
struct FigureSegment {
    int x1, y1, x2, y2;  // pixel centres
};

// One glyph shape, in glyph offsets (u along the text from the pen, v down
// from the text's top): stroked segments between pixel centres, or filled
// pixel rectangles.
struct GlyphShape {
    std::vector<FigureSegment> strokes;
    std::vector<FigureRect> fills;
};

// A text: its glyphs, each at a pen offset along it. A horizontal text's
// offsets (u, v) are at (x + u, y + v); a vertical one reads bottom to top,
// (u, v) at (x - depth + v, y + width - 1 - u) for pixels.
struct GlyphRun {
    int x = 0, y = 0;
    bool vertical = false;
    int width = 0, depth = 0;
    std::uint8_t colour = 0;
    std::string font;  // names the glyph set: "s1" stroked at 1, "b2" 8x8 at 2, "c" 8x16
    // The stroked font's glyphs are drawn with a pen; the bitmap fonts' are filled.
    bool stroked() const { return !font.empty() && font[0] == 's'; }
    struct Placed {
        int pen;
        std::uint8_t code;
    };
    std::vector<Placed> glyphs;
    // The shapes of this run's font, by code (empty: nothing to draw).
    const std::vector<GlyphShape>* shapes = nullptr;
};

// A text of the figure as characters, for its text layer: not drawn (the
// glyphs are), but found, copied and read aloud where the glyphs stand.
// Placed as a GlyphRun is: (x, y) the top left of a horizontal text, a
// vertical one reading bottom to top; `height` its rows across.
struct FigureText {
    int x = 0, y = 0;
    bool vertical = false;
    int width = 0, height = 0;
    std::string font;   // as GlyphRun::font
    std::string cp437;  // its characters
    std::vector<int> pens;  // each character's pen offset along the text
    std::vector<int> advances;  // each character's advance
    // Where the characters' baseline starts: three quarters of the height
    // below the top of a horizontal text, that far right of the left of a
    // vertical one, at its bottom.
    struct Point {
        long long x, y;
    };
    Point baseline() const {
        const int rise = height * 3 / 4;
        if (vertical) return {static_cast<long long>(x) - (height - 1) + rise, static_cast<long long>(y) + width};
        return {x, static_cast<long long>(y) + rise};
    }
};

// The parts of a figure a reader or an editor picks by name: the panels
// (what lies wholly inside a panel's box is drawn as one group) and the
// curves (the thin lines of a curve's colour inside its panel, one path).
struct FigurePanel {
    std::string name;
    FigureBox box;
};
struct FigureCurve {
    std::string name;
    std::uint8_t colour = 0;
    std::string panel;
};
struct FigureParts {
    std::vector<FigurePanel> panels;
    std::vector<FigureCurve> curves;
};

class FigurePainter {
public:
    virtual ~FigurePainter() = default;
    virtual void fillRects(std::uint8_t colour, std::span<const FigureRect> rects) = 0;
    // One path; `name` names a curve (empty: none).
    virtual void strokeSegments(std::uint8_t colour, bool thick, std::span<const FigureSegment> segments,
                                std::string_view name) = 0;
    virtual void strokeCircle(std::uint8_t colour, bool thick, int cx, int cy, int radius) = 0;
    // From startDegrees counter-clockwise (as seen on the screen) over
    // spanDegrees (0 to 360), 0 degrees at 3 o'clock.
    virtual void strokeArc(std::uint8_t colour, bool thick, int cx, int cy, int radius,
                           double startDegrees, double spanDegrees) = 0;
    virtual void glyphs(const GlyphRun& run) = 0;
    virtual void text(const FigureText& text) = 0;
    // What is painted until endGroup is one group, named.
    virtual void beginGroup(std::string_view name) = 0;
    virtual void endGroup() = 0;
};

// The glyph shapes of each font a figure uses, made once.
class GlyphShapes {
public:
    const std::vector<GlyphShape>& console8x16();
    const std::vector<GlyphShape>& bitmap8x8(int magnification);
    const std::vector<GlyphShape>& stroked(const StrokeMetrics& metrics);

private:
    std::vector<std::pair<const StrokeMetrics*, std::vector<GlyphShape>>> stroked_;
    std::vector<GlyphShape> console_;
    std::vector<std::vector<GlyphShape>> bitmap_;  // by magnification - 1
};

// Draws the recording over its background (640x480), in its order but for
// two regroupings: what lies in one panel is drawn together (the panels do
// not overlap, so nothing changes), and in a stretch of lines those of one
// colour and width are one path (where two such paths cross, the one that
// began later shows). Each text also goes to the text layer.
void paintDrawing(const Drawing& drawing, const FigureParts& parts, FigurePainter& painter,
                  GlyphShapes& shapes);
// Draws the text screen from the console's cells: each cell's background,
// then its glyph of the 8x16 font, as the text screen's PNG shows them
// (640x400, no cursor), the text inks as the theme draws them.
void paintTextScreen(const Console& console, FigurePainter& painter, GlyphShapes& shapes);

}  // namespace ondaviva
