// The window tests' reference for the picture between whole-number scales:
// reads a 640x480 picture as raw RGBA on standard input and writes it on
// standard output as the window shows it at the largest size that fits
// WIDTH x HEIGHT (raw RGBA, the size the window gives it; printed on
// standard error as WxH+LEFT+TOP).
// Usage: scale_rgba WIDTH HEIGHT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "platform/display/sharp_scale.h"

int main(int argc, char** argv) {
    using namespace ondaviva;
    constexpr int kW = 640, kH = 480;
    if (argc != 3) {
        std::cerr << "usage: scale_rgba WIDTH HEIGHT\n";
        return 2;
    }
    const PictureFit fit = fitPicture(std::atoi(argv[1]), std::atoi(argv[2]), kW, kH, false);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(kW) * kH);
    if (std::fread(picture.data(), 4, picture.size(), stdin) != picture.size()) {
        std::cerr << "scale_rgba: less than a 640x480 RGBA picture on standard input\n";
        return 1;
    }
    SharpScaler scaler;
    scaler.configure(kW, kH, fit.width, fit.height);
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(fit.width) * fit.height);
    scaler.scale(picture.data(), kW, shown.data(), fit.width, SharpScaler::Rect{0, 0, fit.width, fit.height});
    std::fwrite(shown.data(), 4, shown.size(), stdout);
    std::cerr << fit.width << 'x' << fit.height << '+' << fit.left << '+' << fit.top << '\n';
    return 0;
}
