#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/row_source.h"

namespace ondaviva {

// A zlib stream (RFC 1950, one dynamic-Huffman deflate block of RFC 1951)
// of the rows of an image as PNG stores them, `stride` bytes each. Made for
// screen pictures, whose rows repeat their neighbours and hold long runs of
// one colour: it looks for a match with the byte before and with the row
// above, then for an earlier occurrence of the next four bytes, and so
// spends its time on the few places where the picture changes.
std::vector<std::uint8_t> compressImageRows(std::span<const std::uint8_t> rows, std::size_t stride);

// The same stream for an image of `size` bytes read from `source` as the
// encoder goes (it holds about 64 KB of the rows at a time, however large
// the image).
std::vector<std::uint8_t> compressImageRows(std::size_t size, std::size_t stride, const RowSource& source);

// The same stream of any bytes (a figure's drawing commands): the "row
// above" is then only one more place where a match is looked for.
inline std::vector<std::uint8_t> compressBytes(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kLine = 64;
    return compressImageRows(bytes, kLine);
}

}  // namespace ondaviva
