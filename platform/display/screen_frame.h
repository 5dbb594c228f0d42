#pragma once

// The 640x480 logical screen of a display, in colour numbers 0-15: a
// smaller picture (the 640x400 text screen) is centred on it with black
// around, as a monitor shows it. Taking a new picture tells which box of it
// changed, so a backend sends only that part on to the screen.
#include <cstdint>
#include <vector>

namespace ondaviva {

class ScreenFrame {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    struct Box {
        int x1, y1, x2, y2;  // inclusive; empty when x2 < x1
        bool empty() const { return x2 < x1; }
    };
    static constexpr Box kWhole{0, 0, kWidth - 1, kHeight - 1};

    ScreenFrame() : colours_(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

    // Takes a width x height picture (clipped to 640x480) and returns the
    // smallest box holding every pixel that changed.
    Box take(const std::uint8_t* colours, int width, int height);

    const std::uint8_t* row(int y) const {
        return colours_.data() + static_cast<std::size_t>(y) * kWidth;
    }

private:
    std::vector<std::uint8_t> colours_;
};

}  // namespace ondaviva
