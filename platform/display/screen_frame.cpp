#include "platform/display/screen_frame.h"

#include <algorithm>

namespace ondaviva {

ScreenFrame::Box ScreenFrame::take(const std::uint8_t* colours, int width, int height) {
    width = std::clamp(width, 0, kWidth);
    height = std::clamp(height, 0, kHeight);
    const int left = (kWidth - width) / 2;
    const int top = (kHeight - height) / 2;
    Box changed{kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = colours_.data() + static_cast<std::size_t>(y) * kWidth;
        const bool inside = y >= top && y < top + height;
        const std::uint8_t* from =
            inside ? colours + static_cast<std::size_t>(y - top) * width : nullptr;
        for (int x = 0; x < kWidth; ++x) {
            const bool covered = from && x >= left && x < left + width;
            const std::uint8_t c = covered ? (from[x - left] & 0x0F) : 0;
            if (row[x] == c) continue;
            row[x] = c;
            changed = {std::min(changed.x1, x), std::min(changed.y1, y), std::max(changed.x2, x),
                       std::max(changed.y2, y)};
        }
    }
    return changed;
}

}  // namespace ondaviva
