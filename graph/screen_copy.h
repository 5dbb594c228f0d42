#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "graph/screen_layout.h"
#include "model/sample_table.h"

namespace ondaviva {

// The screen's own copy of a caption: at most 255 characters.
inline std::string captionCopy(std::string text) {
    if (text.size() > layout::kTextLimit) text.resize(layout::kTextLimit);
    return text;
}

// How many samples a screen shows: the count it is given, held to what every
// array really holds and to the capacity of the stored positions.
inline int usableCount(int count, std::initializer_list<std::size_t> arraySizes) {
    std::size_t n = kMaxSamples;
    for (std::size_t size : arraySizes) n = std::min(n, size);
    return std::clamp(count, 0, static_cast<int>(n));
}

}  // namespace ondaviva
