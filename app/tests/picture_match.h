#pragma once

// Reads PNG files of any kind as RGB and compares two pictures the way a
// figure must match its snapshot: every lit pixel (one not in the background
// colour) of either picture has a pixel of the same colour within one pixel
// in the other.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace ondaviva::test {

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * width + x) * 3;
        return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

inline RgbPicture readRgbPng(const std::string& path) {
    RgbPicture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, pixels.data(), 0, nullptr)) return p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb = std::move(pixels);
    return p;
}

struct MatchCount {
    long lit = 0;      // lit pixels of both pictures together
    long matched = 0;  // of them, those with a match in the other picture
    double share() const { return lit == 0 ? 1.0 : double(matched) / double(lit); }
};

// Counts, for the lit pixels of `a` against `b` and of `b` against `a`.
inline MatchCount matchPictures(const RgbPicture& a, const RgbPicture& b, std::uint32_t background) {
    MatchCount count;
    if (a.width != b.width || a.height != b.height) return {1, 0};
    auto oneWay = [&](const RgbPicture& from, const RgbPicture& to) {
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < from.width; ++x) {
                const std::uint32_t c = from.at(x, y);
                if (c == background) continue;
                ++count.lit;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        found = nx >= 0 && ny >= 0 && nx < to.width && ny < to.height && to.at(nx, ny) == c;
                    }
                if (found) ++count.matched;
            }
    };
    oneWay(a, b);
    oneWay(b, a);
    return count;
}

}  // namespace ondaviva::test
