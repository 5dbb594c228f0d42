#pragma once

#include <cstdint>
#include <vector>

#include "platform/devices/graphics.h"

namespace ondaviva {

// The white cross that marks the sample under the cursor. Drawing saves the
// 21x21 square under it into the one image block; erasing puts the square
// back and releases the block, so the picture underneath stays whole.
class CrossCursor {
public:
    void draw(Graphics& g, int cx, int cy);
    void erase(Graphics& g, int cx, int cy);
    // Frees the saved block without putting it back (the screen is closing).
    void release();
    bool holdsBlock() const { return !block_.empty(); }

private:
    std::vector<std::uint8_t> block_;
};

}  // namespace ondaviva
