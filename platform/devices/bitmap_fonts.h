#pragma once

#include <array>
#include <cstdint>

// Bitmap glyphs for the 256 CP437 codes, generated at build time from the
// packaged VGA console fonts (tools/psf_to_cpp.cpp). Row r of glyph c is
// kVga8x16[c][r] (bit 7 = leftmost pixel). Block characters the fonts lack
// are filled in by the generator as rectangles.
namespace ondaviva {

extern const std::array<std::array<std::uint8_t, 16>, 256> kVga8x16;
extern const std::array<std::array<std::uint8_t, 8>, 256> kVga8x8;

}  // namespace ondaviva
