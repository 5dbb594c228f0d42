#pragma once

// An image handed over a part at a time, as its encoder reads it.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace ondaviva {

// The rows handed over a part at a time: writes the `count` bytes from byte
// `from` on into `out`, where `from` is a whole number of rows and `count`
// whole rows or the rest of the image.
using RowSource = std::function<void(std::size_t from, std::size_t count, std::uint8_t* out)>;

}  // namespace ondaviva
