#include "platform/devices/text_raster.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>
#include <utility>

#include "platform/devices/bitmap_fonts.h"
#include "platform/devices/raster.h"

namespace ondaviva {
namespace {

// Glyph offsets (u along the text, v down from its top) to surface
// positions, in 64 bits: a text may start anywhere an int reaches.
struct TextFrame {
    std::int64_t x, y, width;
    int depth;  // v of the glyph bottoms, which vertical text puts on column x
    bool vertical;

    std::int64_t sx(std::int64_t u, std::int64_t v) const { return vertical ? x - depth + v : x + u; }
    std::int64_t sy(std::int64_t u, std::int64_t v) const {
        return vertical ? y + width - 1 - u : y + v;
    }
    // The surface box of the glyph offsets u in [u0, u1], v in [v0, v1], for
    // a box known to lie on the surface.
    std::uint8_t* writeBox(Surface& surface, std::int64_t u0, std::int64_t u1, std::int64_t v0,
                           std::int64_t v1) const {
        const std::int64_t ax = sx(u0, v0), bx = sx(u1, v1), ay = sy(u0, v0), by = sy(u1, v1);
        return surface.writeBox(
            static_cast<int>(std::min(ax, bx)), static_cast<int>(std::min(ay, by)),
            static_cast<int>(std::max(ax, bx)), static_cast<int>(std::max(ay, by)));
    }
    // Whether a glyph occupying u in [u0, u1] and v in [v0, v1] can touch the surface.
    bool visible(std::int64_t u0, std::int64_t u1, std::int64_t v0, std::int64_t v1) const {
        const std::int64_t ax = sx(u0, v0), bx = sx(u1, v1);
        const std::int64_t ay = sy(u0, v0), by = sy(u1, v1);
        return std::max(ax, bx) >= 0 && std::min(ax, bx) < Surface::kWidth &&
               std::max(ay, by) >= 0 && std::min(ay, by) < Surface::kHeight;
    }
};

// The pixels of a short stroke in glyph offsets, by the rule of drawLine
// (nearest pixels, ties away from the smaller main coordinate). Strokes are
// walked before they are turned, so vertical text is exactly the horizontal
// text turned a quarter turn.
template <class Plot>
void walkSegment(std::int64_t u1, std::int64_t v1, std::int64_t u2, std::int64_t v2, Plot plot) {
    const bool uMajor = std::abs(u2 - u1) >= std::abs(v2 - v1);
    std::int64_t a0 = uMajor ? u1 : v1, b0 = uMajor ? v1 : u1;
    std::int64_t a1 = uMajor ? u2 : v2, b1 = uMajor ? v2 : u2;
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const std::int64_t dMajor = a1 - a0, dMinor = std::abs(b1 - b0);
    const std::int64_t sign = b1 >= b0 ? 1 : -1;
    std::int64_t rem = dMajor, minor = b0;
    for (std::int64_t major = a0; major <= a1; ++major) {
        if (uMajor)
            plot(major, minor);
        else
            plot(minor, major);
        rem += 2 * dMinor;
        if (dMajor > 0 && rem >= 2 * dMajor) {
            rem -= 2 * dMajor;
            minor += sign;
        }
    }
}

int saturate(std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, INT_MAX)); }

std::uint8_t code(char c) { return static_cast<std::uint8_t>(c); }

// Whether the box u0..u1, v0..v1 of glyph offsets lies wholly on the surface.
bool wholly(const TextFrame& frame, std::int64_t u0, std::int64_t u1, std::int64_t v0,
            std::int64_t v1) {
    const std::int64_t ax = frame.sx(u0, v0), bx = frame.sx(u1, v1);
    const std::int64_t ay = frame.sy(u0, v0), by = frame.sy(u1, v1);
    return std::min(ax, bx) >= 0 && std::max(ax, bx) < Surface::kWidth && std::min(ay, by) >= 0 &&
           std::max(ay, by) < Surface::kHeight;
}

}  // namespace

std::span<const StrokeFont::Segment> StrokeText::segments(std::uint8_t c) const {
    return std::span(layout_.segments).subspan(layout_.first[c], layout_.first[c + 1] - layout_.first[c]);
}

StrokeText::StrokeText(StrokeFont::Layout layout) : layout_(std::move(layout)) {
    // The ink box of a glyph is the box of its segment ends (the walked
    // pixels never leave it, and the ends are pixels); its pixels are worked
    // out when a text first uses it.
    for (int c = 0; c < 256; ++c) {
        const auto strokes = segments(static_cast<std::uint8_t>(c));
        if (strokes.empty()) continue;
        Glyph& g = glyphs_[c];
        g.pending = true;
        g.u0 = g.u1 = strokes.front().u1;
        g.v0 = g.v1 = strokes.front().v1;
        for (const auto& s : strokes) {
            g.u0 = std::min({g.u0, s.u1, s.u2});
            g.u1 = std::max({g.u1, s.u1, s.u2});
            g.v0 = std::min({g.v0, s.v1, s.v2});
            g.v1 = std::max({g.v1, s.v1, s.v2});
        }
        reach_.u0 = std::min<int>(reach_.u0, g.u0);
        reach_.over = std::max(reach_.over, g.u1 - layout_.advance[c]);
        reach_.v0 = std::min<int>(reach_.v0, g.v0);
        reach_.v1 = std::max<int>(reach_.v1, g.v1);
    }
}

void StrokeText::workOut(std::string_view text) const {
    for (char ch : text) {
        Glyph& g = glyphs_[code(ch)];
        if (!g.pending) continue;
        g.pending = false;
        // One colour per text: a pixel met by two strokes is written once.
        // The strokes mark a grid over the ink box, read back row by row.
        const std::int64_t columns = g.u1 - g.u0 + 1;
        grid_.assign(static_cast<std::size_t>(columns * (g.v1 - g.v0 + 1)), 0);
        for (const auto& s : segments(code(ch)))
            walkSegment(s.u1, s.v1, s.u2, s.v2, [&](std::int64_t u, std::int64_t v) {
                grid_[static_cast<std::size_t>((v - g.v0) * columns + (u - g.u0))] = 1;
            });
        g.first = static_cast<std::uint32_t>(ink_.size());
        std::size_t cell = 0;
        for (std::int16_t v = g.v0; v <= g.v1; ++v)
            for (std::int16_t u = g.u0; u <= g.u1; ++u)
                if (grid_[cell++]) {
                    ink_.push_back({u, v});
                    across_.push_back(v * Surface::kWidth + u);
                    turned_.push_back(v - u * Surface::kWidth);
                }
        g.count = static_cast<std::uint32_t>(ink_.size() - g.first);
    }
}

int StrokeText::width(std::string_view text) const {
    std::int64_t width = 0;
    for (char c : text) width += layout_.advance[code(c)];
    return saturate(width);
}

void StrokeText::draw(Surface& surface, TextPlacement at, std::string_view text,
                      std::uint8_t colour) const {
    workOut(text);
    const int textWidth = width(text);
    const TextFrame frame{at.x, at.y, textWidth, layout_.depth, at.vertical};
    const std::vector<std::int32_t>& offsets = at.vertical ? turned_ : across_;
    const std::int64_t along = at.vertical ? -Surface::kWidth : 1;  // a pen step on the surface
    // A glyph's pixels, copied without a check (the caller knows they are on the surface).
    auto copy = [&](const Glyph& g, std::int64_t origin, std::uint8_t* const pixels) {
        // Locals, so the byte stores cannot make the loop re-read its bounds;
        // four stores a step, so that the loop's own work does not limit them.
        const std::int32_t* offset = offsets.data() + g.first;
        const std::int32_t* const end = offset + g.count;
        for (; end - offset >= 4; offset += 4) {
            pixels[origin + offset[0]] = colour;
            pixels[origin + offset[1]] = colour;
            pixels[origin + offset[2]] = colour;
            pixels[origin + offset[3]] = colour;
        }
        for (; offset != end; ++offset) pixels[origin + *offset] = colour;
    };
    const std::int64_t start = frame.sy(0, 0) * Surface::kWidth + frame.sx(0, 0);
    const std::int64_t u1 = std::int64_t(textWidth) + reach_.over;
    if (wholly(frame, reach_.u0, u1, reach_.v0, reach_.v1)) {
        // The usual case, the whole text on the surface: no check per glyph.
        std::uint8_t* const pixels = frame.writeBox(surface, reach_.u0, u1, reach_.v0, reach_.v1);
        std::int64_t origin = start;
        for (char c : text) {
            copy(glyphs_[code(c)], origin, pixels);
            origin += along * layout_.advance[code(c)];
        }
        return;
    }
    std::int64_t pen = 0;
    for (char c : text) {
        const Glyph& g = glyphs_[code(c)];
        if (g.count > 0 && wholly(frame, pen + g.u0, pen + g.u1, g.v0, g.v1)) {
            copy(g, start + along * pen,
                 frame.writeBox(surface, pen + g.u0, pen + g.u1, g.v0, g.v1));
        } else if (g.count > 0 && frame.visible(pen + g.u0, pen + g.u1, g.v0, g.v1)) {
            for (auto i = g.first; i < g.first + g.count; ++i) {
                const std::int64_t x = frame.sx(pen + ink_[i].u, ink_[i].v);
                const std::int64_t y = frame.sy(pen + ink_[i].u, ink_[i].v);
                if (x >= 0 && x < Surface::kWidth && y >= 0 && y < Surface::kHeight)
                    surface.set(static_cast<int>(x), static_cast<int>(y), colour);
            }
        }
        pen += layout_.advance[code(c)];
    }
}

int bitmapTextWidth(int magnification, std::string_view text) {
    return saturate(static_cast<std::int64_t>(text.size()) * kBitmapCell *
                    std::max(magnification, 1));
}

void drawBitmapText(Surface& surface, int magnification, TextPlacement at, std::string_view text,
                    std::uint8_t colour) {
    const int m = std::max(magnification, 1);
    const int cell = kBitmapCell * m;
    const TextFrame frame{at.x, at.y, bitmapTextWidth(m, text), cell - 1, at.vertical};
    std::int64_t pen = 0;
    const auto& font = smallGlyphs();
    for (char c : text) {
        if (frame.visible(pen, pen + cell - 1, 0, cell - 1)) {
            const auto& rows = font[code(c)];
            for (int r = 0; r < kBitmapCell; ++r)
                for (int col = 0; col < kBitmapCell; ++col) {
                    if (!(rows[r] & (0x80 >> col))) continue;
                    // One font pixel is an m x m block: its corners u0..u1, v0..v1.
                    const std::int64_t u0 = pen + col * m, v0 = r * m;
                    const std::int64_t u1 = u0 + m - 1, v1 = v0 + m - 1;
                    fillBar(surface, static_cast<int>(frame.sx(u0, v0)),
                            static_cast<int>(frame.sy(u0, v0)), static_cast<int>(frame.sx(u1, v1)),
                            static_cast<int>(frame.sy(u1, v1)), colour);
                }
        }
        pen += cell;
    }
}

}  // namespace ondaviva
