#pragma once

#include <cstdint>
#include <vector>

namespace ondaviva {

class Console;

constexpr int kTextImageWidth = 640;   // 80 cells of 8 pixels
constexpr int kTextImageHeight = 400;  // 25 cells of 16 pixels

// The text screen as colour numbers, 640x400, drawn with the 8x16 CP437 font.
// With showCursor, the cursor is drawn as the usual underline in its cell.
std::vector<std::uint8_t> renderTextScreen(const Console& console, bool showCursor);
// The same into `image`, whose memory is kept from one picture to the next.
void renderTextScreen(const Console& console, bool showCursor, std::vector<std::uint8_t>& image);

}  // namespace ondaviva
