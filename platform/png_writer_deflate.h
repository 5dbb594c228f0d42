#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ondaviva {

// A zlib stream (RFC 1950, one dynamic-Huffman deflate block of RFC 1951)
// of the rows of an image as PNG stores them, `stride` bytes each. Made for
// screen pictures, whose rows repeat their neighbours and hold long runs of
// one colour: it looks for a match with the byte before and with the row
// above, then for an earlier occurrence of the next four bytes, and so
// spends its time on the few places where the picture changes.
std::vector<std::uint8_t> compressImageRows(std::span<const std::uint8_t> rows, std::size_t stride);

}  // namespace ondaviva
