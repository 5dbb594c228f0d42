#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/row_source.h"

namespace ondaviva {

class Console;

constexpr int kTextImageWidth = 640;   // 80 cells of 8 pixels
constexpr int kTextImageHeight = 400;  // 25 cells of 16 pixels
constexpr std::size_t kTextImageRowBytes = 1 + kTextImageWidth / 2;  // a PNG row at 4 bits per pixel

// The text screen as colour numbers, 640x400, drawn with the 8x16 CP437 font.
// With showCursor, the cursor is drawn as the usual underline in its cell.
std::vector<std::uint8_t> renderTextScreen(const Console& console, bool showCursor);
// The same into `image`, whose memory is kept from one picture to the next.
void renderTextScreen(const Console& console, bool showCursor, std::vector<std::uint8_t>& image);
// Pixel row y (0-399) of the same picture (no cursor) as a PNG stores it at
// 4 bits per pixel (see pngRowBytes: a filter byte 0, then two pixels per
// byte, the left one in the high nibble) into out (kTextImageRowBytes
// bytes), drawn straight from the cells: a glyph row of a cell is four bytes.
void renderTextScreenRow(const Console& console, int y, std::uint8_t* out);
// Those rows for the snapshot encoder, made as it reads them (the console
// must outlive the source).
RowSource textScreenRowSource(const Console& console);

}  // namespace ondaviva
