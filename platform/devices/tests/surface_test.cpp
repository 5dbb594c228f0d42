// The surface's fills leave out tiles it knows to be solid in the fill's
// colour. Every sequence of writes must still give exactly the pixels of a
// plain buffer that writes everything.
#include "platform/devices/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace ondaviva {
namespace {

constexpr int kW = Surface::kWidth;
constexpr int kH = Surface::kHeight;

// The same operations on a plain buffer, each written out pixel by pixel.
struct PlainSurface {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t(kW) * kH, 0);

    void set(int x, int y, std::uint8_t c) {
        if (x >= 0 && x < kW && y >= 0 && y < kH) pixels[std::size_t(y) * kW + x] = c;
    }
    void box(int x1, int y1, int x2, int y2, std::uint8_t c) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) set(x, y, c);
    }
    void clear(std::uint8_t c) { std::fill(pixels.begin(), pixels.end(), c); }
};

// One write, done on both.
struct Both {
    Surface surface;
    PlainSurface plain;

    void bar(int x1, int y1, int x2, int y2, std::uint8_t c) {
        surface.fillBox(x1, y1, x2, y2, c);
        plain.box(x1, y1, x2, y2, c);
    }
    void pixel(int x, int y, std::uint8_t c) {
        surface.set(x, y, c);
        plain.set(x, y, c);
    }
    void span(int y, int x1, int x2, std::uint8_t c) {  // x1 <= x2
        surface.fillSpan(y, x1, x2, c);
        plain.box(x1, y, x2, y, c);
    }
    // Raw writes through the row-major pixels, inside the declared box.
    void raw(int left, int top, int right, int bottom, std::uint8_t c) {
        std::uint8_t* p = surface.writeBox(left, top, right, bottom);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if ((x + y) % 3 == 0) {
                    p[std::size_t(y) * kW + x] = c;
                    plain.set(x, y, c);
                }
    }
    void clear(std::uint8_t c) {
        surface.clear(c);
        plain.clear(c);
    }
    // The first pixel that differs, or "" when all agree.
    std::string difference() const {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (surface.at(x, y) != plain.pixels[std::size_t(y) * kW + x]) {
                    // Built in place: GCC 12 -O3 misreads "(" + std::string.
                    std::string where = "(";
                    where += std::to_string(x) + ", " + std::to_string(y) + ") is ";
                    where += std::to_string(surface.at(x, y)) + ", not ";
                    where += std::to_string(plain.pixels[std::size_t(y) * kW + x]);
                    return where;
                }
        return "";
    }
};

struct Sequence {
    const char* name;
    std::function<void(Both&)> writes;
};

TEST(SurfaceFills, AgreeWithAPlainBufferAfterEveryKindOfWrite) {
    const Sequence sequences[] = {
        {"a pixel in a cleared panel is cleared again",
         [](Both& b) {
             b.bar(0, 0, 245, 265, 0);
             b.pixel(100, 100, 14);
             b.bar(0, 0, 245, 265, 0);
         }},
        {"a fill in another colour over a solid panel",
         [](Both& b) {
             b.bar(0, 0, 245, 265, 3);
             b.bar(0, 0, 245, 265, 4);
             b.bar(16, 16, 47, 47, 3);
         }},
        {"a smaller fill in the same colour leaves a tile part of another colour",
         [](Both& b) {
             b.bar(0, 0, 63, 63, 2);
             b.bar(0, 0, 40, 40, 5);  // tiles at the edge now hold 2 and 5
             b.bar(0, 0, 63, 63, 5);
         }},
        {"a partly covered tile is not taken for solid",
         [](Both& b) {
             b.bar(3, 5, 60, 58, 6);
             b.bar(0, 0, 63, 63, 6);
         }},
        {"raw writes through the pixels",
         [](Both& b) {
             b.bar(277, 285, 640, 605, 4);
             b.raw(280, 300, 420, 312, 0);
             b.bar(277, 285, 640, 605, 4);
         }},
        {"row spans",
         [](Both& b) {
             b.bar(0, 0, 639, 479, 1);
             b.span(143, -20, 700, 7);
             b.bar(0, 140, 639, 150, 1);
         }},
        {"a cleared screen counts as solid in its colour",
         [](Both& b) {
             b.clear(9);
             b.pixel(639, 479, 0);
             b.bar(600, 400, 700, 500, 9);
             b.pixel(0, 0, 1);
             b.bar(-5, -5, 31, 15, 9);
         }},
        {"corners in any order and off the surface",
         [](Both& b) {
             b.bar(700, 600, -100, -50, 12);
             b.pixel(320, 240, 0);
             b.bar(639, 479, 0, 0, 12);
             b.bar(650, 10, 700, 20, 3);  // wholly off: nothing
             b.bar(10, -30, 20, -1, 3);
         }},
        {"colour numbers beyond 15 are painted, never skipped wrongly",
         [](Both& b) {
             b.bar(0, 0, 127, 127, 200);
             b.pixel(20, 20, 1);
             b.bar(0, 0, 127, 127, 200);
             b.bar(0, 0, 127, 127, 0);
         }},
    };
    for (const Sequence& s : sequences) {
        Both b;
        s.writes(b);
        EXPECT_EQ(b.difference(), "") << s.name;
        // A copy carries what is known about its tiles along with its pixels.
        Surface copy;
        copy.fillBox(0, 0, kW - 1, kH - 1, 4);
        copy = b.surface;
        copy.fillBox(0, 0, 245, 265, 0);
        b.plain.box(0, 0, 245, 265, 0);
        b.surface = copy;
        EXPECT_EQ(b.difference(), "") << s.name << ", then copied";
    }
}

TEST(SurfaceFills, AgreeWithAPlainBufferOverLongRandomSequences) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        auto number = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        // Few colours and boxes that repeat, as on the graph screens, so that
        // fills often meet tiles already solid in their colour.
        const int boxes[][4] = {{0, 0, 245, 265},
                                {277, 285, 640, 605},
                                {0, 0, 639, 479},
                                {8, 8, 135, 71},
                                {300, 100, 331, 131}};
        Both b;
        for (int step = 0; step < 600; ++step) {
            const auto colour = static_cast<std::uint8_t>(number(0, 2));
            switch (number(0, 5)) {
                case 0: {
                    const int* box = boxes[number(0, 4)];
                    b.bar(box[0], box[1], box[2], box[3], colour);
                    break;
                }
                case 1:
                    b.bar(number(-20, 660), number(-20, 500), number(-20, 660), number(-20, 500),
                          colour);
                    break;
                case 2:
                    for (int i = 0; i < 20; ++i) b.pixel(number(-2, 641), number(-2, 481), colour);
                    break;
                case 3: {
                    const int x1 = number(-10, 650), x2 = number(-10, 650);
                    b.span(number(-1, 480), std::min(x1, x2), std::max(x1, x2), colour);
                    break;
                }
                case 4: {
                    const int x = number(0, 600), y = number(0, 440);
                    b.raw(x, y, x + number(0, 39), y + number(0, 39), colour);
                    break;
                }
                default:
                    if (number(0, 20) == 0) b.clear(colour);
                    break;
            }
            if (step % 50 == 49) {
                ASSERT_EQ(b.difference(), "") << "seed " << seed << ", step " << step;
            }
        }
        EXPECT_EQ(b.difference(), "") << "seed " << seed;
    }
}

}  // namespace
}  // namespace ondaviva
