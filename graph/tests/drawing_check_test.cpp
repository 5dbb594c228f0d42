#include "graph/drawing_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ondaviva {
namespace {

PlotScale unitScale() {
    PlotScale s;
    settleTimeRange(s, 0, 1);
    settleValueRange(s, {-1, 1});
    return s;
}

TEST(DrawingCheck, NeedsEveryMappedPositionAndCoordinateInSixteenBits) {
    const PlotScale s = unitScale();
    EXPECT_TRUE(drawsWithinSixteenBits([&](Graphics& g) {
        g.line(-32768, 0, 32767, valueToY(s, 0.5));
        g.circle(100, 100, 32767);
    }));
    // A mapping held at the 16-bit limit, though what is drawn fits.
    EXPECT_FALSE(
        drawsWithinSixteenBits([&](Graphics& g) { g.putpixel(valueToPlaneX(s, 300), 0, 1); }));
    EXPECT_FALSE(drawsWithinSixteenBits([&](Graphics&) { timeToX(s, std::nan("")); }));
    // Coordinates beyond 16 bits in any argument of any operation.
    const std::vector<void (*)(Graphics&)> beyond = {
        [](Graphics& g) { g.line(0, 0, 32768, 0); },
        [](Graphics& g) { g.bar(0, -32769, 10, 10); },
        [](Graphics& g) { g.circle(0, 0, 40000); },
        [](Graphics& g) { g.arc(0, 0, 20, 41, 32768); },
        [](Graphics& g) { g.outtextxy(32780, 5, "x"); },
        [](Graphics& g) { g.getimage(32760, 0, 32780, 20, nullptr); },
        [](Graphics& g) { g.putimage(0, -40000, nullptr, 0); },
    };
    for (std::size_t i = 0; i < beyond.size(); ++i)
        EXPECT_FALSE(drawsWithinSixteenBits(beyond[i])) << "call " << i;
}

TEST(DrawingCheck, TriesTheCursorAndPanelsAtEverySample) {
    PlotScale s = unitScale();
    s.count = 3;
    std::vector<int> drawn;
    const bool fits = drawsWithinSixteenBits([&](Graphics& g) {
        drawEverySample(g, s, [&](int k) {
            drawn.push_back(k);
            if (k == 2) g.putpixel(0, 50000, 1);
        });
    });
    EXPECT_FALSE(fits);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace ondaviva
