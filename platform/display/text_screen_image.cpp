#include "platform/display/text_screen_image.h"

#include <array>

#include "platform/devices/bitmap_fonts.h"
#include "platform/devices/console.h"
#include "platform/devices/theme.h"

namespace ondaviva {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// The underline cursor of a VGA text screen: the cell's last two pixel rows.
constexpr int kCursorFirstRow = 14;
constexpr int kCursorLastRow = 15;

// For each glyph row (8 pixels, the leftmost in bit 7) the four bytes of its
// packed pixels as a mask: nibble 0xF where the pixel is set, in memory order
// (little-endian: byte k holds pixels 2k and 2k+1, the first in its high nibble).
struct GlyphRowMasks {
    std::array<std::uint32_t, 256> mask{};
    constexpr GlyphRowMasks() {
        for (unsigned bits = 0; bits < 256; ++bits) {
            std::uint32_t m = 0;
            for (int k = 0; k < 4; ++k) {
                const unsigned left = (bits >> (7 - 2 * k)) & 1, right = (bits >> (6 - 2 * k)) & 1;
                m |= std::uint32_t((left ? 0xF0u : 0) | (right ? 0x0Fu : 0)) << (8 * k);
            }
            mask[bits] = m;
        }
    }
};
constexpr GlyphRowMasks kGlyphRowMasks;

}  // namespace

void renderTextScreenRow(const Console& console, int y, std::uint8_t* out) {
    const auto glyphRow = static_cast<std::size_t>(y % kCellHeight);
    *out++ = 0;  // no filter
    const Theme theme = currentTheme();
    const auto& font = consoleGlyphs();
    for (const Console::Cell& cell : console.rowCells(1 + y / kCellHeight)) {
        const std::uint32_t m = kGlyphRowMasks.mask[font[cell.ch][glyphRow]];
        const std::uint32_t fg = textInk(theme, cell.fg & 0x0Fu) * 0x11111111u;
        const std::uint32_t bg = (cell.bg & 0x0Fu) * 0x11111111u;
        const std::uint32_t packed = (fg & m) | (bg & ~m);
        for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(packed >> (8 * k));
        out += kCellWidth / 2;
    }
}

RowSource textScreenRowSource(const Console& console) {
    return [&console](std::size_t from, std::size_t count, std::uint8_t* out) {
        for (std::size_t y = from / kTextImageRowBytes; count > 0; ++y, count -= kTextImageRowBytes, out += kTextImageRowBytes)
            renderTextScreenRow(console, static_cast<int>(y), out);
    };
}

std::vector<std::uint8_t> renderTextScreen(const Console& console, bool showCursor) {
    std::vector<std::uint8_t> image;
    renderTextScreen(console, showCursor, image);
    return image;
}

void renderTextScreen(const Console& console, bool showCursor, std::vector<std::uint8_t>& image) {
    // Every pixel is written below, so the kept memory needs no clearing.
    image.resize(static_cast<std::size_t>(kTextImageWidth) * kTextImageHeight);
    const Theme theme = currentTheme();
    const auto& font = consoleGlyphs();
    for (int row = 1; row <= Console::kRows; ++row) {
        for (int column = 1; column <= Console::kColumns; ++column) {
            const Console::Cell& cell = console.cell(column, row);
            const auto& glyph = font[cell.ch];
            const bool cursorHere =
                showCursor && column == console.cursorColumn() && row == console.cursorRow();
            for (int y = 0; y < kCellHeight; ++y) {
                std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
                if (cursorHere && y >= kCursorFirstRow && y <= kCursorLastRow) bits = 0xFF;
                std::uint8_t* out = image.data() +
                                    static_cast<std::size_t>((row - 1) * kCellHeight + y) * kTextImageWidth +
                                    static_cast<std::size_t>((column - 1) * kCellWidth);
                const std::uint8_t ink = textInk(theme, cell.fg);
                for (int x = 0; x < kCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? ink : cell.bg;
            }
        }
    }
}

}  // namespace ondaviva
