#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace ondaviva {

// A 640x480 buffer of colour numbers 0-15. Every write goes through set(),
// which ignores coordinates off the surface, so no drawing can reach outside.
class Surface {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, std::uint8_t colour) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[index(x, y)] = colour;
    }
    void clear(std::uint8_t colour = 0) { pixels_.fill(colour); }
    // Paints columns x1..x2 (inclusive) of row y, clipped to the surface: the
    // fast path for filled areas, with the same guarantee as set().
    void fillSpan(int y, int x1, int x2, std::uint8_t colour) {
        if (y < 0 || y >= kHeight) return;
        if (x1 < 0) x1 = 0;
        if (x2 >= kWidth) x2 = kWidth - 1;
        if (x1 > x2) return;
        auto* row = pixels_.data() + index(0, y);
        std::fill(row + x1, row + x2 + 1, colour);
    }
    const std::uint8_t* data() const { return pixels_.data(); }
    bool operator==(const Surface&) const = default;

private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
    }
    std::array<std::uint8_t, kWidth * kHeight> pixels_{};
};

}  // namespace ondaviva
