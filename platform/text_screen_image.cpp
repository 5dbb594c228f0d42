#include "platform/text_screen_image.h"

#include "platform/bitmap_fonts.h"
#include "platform/console.h"

namespace ondaviva {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// The underline cursor of a VGA text screen: the cell's last two pixel rows.
constexpr int kCursorFirstRow = 14;
constexpr int kCursorLastRow = 15;

}  // namespace

std::vector<std::uint8_t> renderTextScreen(const Console& console, bool showCursor) {
    std::vector<std::uint8_t> image;
    renderTextScreen(console, showCursor, image);
    return image;
}

void renderTextScreen(const Console& console, bool showCursor, std::vector<std::uint8_t>& image) {
    // Every pixel is written below, so the kept memory needs no clearing.
    image.resize(static_cast<std::size_t>(kTextImageWidth) * kTextImageHeight);
    for (int row = 1; row <= Console::kRows; ++row) {
        for (int column = 1; column <= Console::kColumns; ++column) {
            const Console::Cell& cell = console.cell(column, row);
            const auto& glyph = kVga8x16[cell.ch];
            const bool cursorHere =
                showCursor && column == console.cursorColumn() && row == console.cursorRow();
            for (int y = 0; y < kCellHeight; ++y) {
                std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
                if (cursorHere && y >= kCursorFirstRow && y <= kCursorLastRow) bits = 0xFF;
                std::uint8_t* out = image.data() +
                                    static_cast<std::size_t>((row - 1) * kCellHeight + y) * kTextImageWidth +
                                    static_cast<std::size_t>((column - 1) * kCellWidth);
                for (int x = 0; x < kCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? cell.fg : cell.bg;
            }
        }
    }
}

}  // namespace ondaviva
