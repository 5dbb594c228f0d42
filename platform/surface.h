#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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
        auto n = static_cast<std::size_t>(x2 - x1 + 1);
        // The row length is hidden from the optimiser: knowing it is at most
        // a surface width, it would inline the fill as a string instruction,
        // several times slower than the library's vector fill on such rows.
        asm("" : "+r"(n));
        std::memset(pixels_.data() + index(x1, y), colour, n);
    }
    const std::uint8_t* data() const { return pixels_.data(); }
    // The pixels row by row, for drawing routines that clip beforehand.
    std::uint8_t* data() { return pixels_.data(); }
    bool operator==(const Surface&) const = default;

private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
    }
    std::array<std::uint8_t, kWidth * kHeight> pixels_{};
};

}  // namespace ondaviva
