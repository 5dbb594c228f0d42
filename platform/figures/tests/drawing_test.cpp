#include "platform/figures/drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ondaviva {
namespace {

using Kind = FigureOp::Kind;

std::vector<Kind> kinds(const Drawing& d) {
    std::vector<Kind> out;
    for (const auto& op : d.ops()) out.push_back(op.kind);
    return out;
}

// A block as getimage leaves it: width, height, then the pixels.
std::vector<std::uint8_t> block(int width, int height, std::uint8_t fill) {
    std::vector<std::uint8_t> b(4 + std::size_t(width) * height, fill);
    b[0] = std::uint8_t(width), b[1] = 0, b[2] = std::uint8_t(height), b[3] = 0;
    return b;
}

TEST(Drawing, AnOpaqueBarDropsWhatLiesWhollyUnderItAndKeepsWhatReachesOut) {
    Drawing d;
    d.cleared(0);
    d.line(10, 10, 20, 10, 14, false);   // under the bar
    d.line(10, 12, 60, 12, 9, false);    // reaches out of it
    d.line(10, 14, 20, 14, 9, true);     // thick: one row more each side, still under it
    d.circle(30, 30, 5, 7, false);       // under it
    d.pixel(5, 5, 15);                   // beside it
    d.bar(0, 8, 40, 40, 4);
    EXPECT_EQ(kinds(d), (std::vector{Kind::Line, Kind::Pixel, Kind::Bar}));
    EXPECT_EQ(d.ops()[0].colour, 9);
    // A bar over the whole surface (clipped to it) is a new background.
    d.bar(-5, -5, 700, 500, 3);
    EXPECT_TRUE(d.ops().empty());
    EXPECT_EQ(d.background(), 3);
    d.cleared(0);
    EXPECT_EQ(d.background(), 0);
}

TEST(Drawing, DrawingOffTheSurfaceIsLeftOutAndBoxesAreClipped) {
    Drawing d;
    d.cleared(0);
    d.line(-100, -5, -10, -5, 15, false);
    d.text(700, 10, false, "abc", 15, nullptr, 1);
    EXPECT_TRUE(d.ops().empty());
    d.bar(600, 470, 900, 900, 4);
    ASSERT_EQ(d.ops().size(), 1u);
    EXPECT_EQ(d.ops()[0].box, (FigureBox{600, 470, 639, 479}));
    // Vertical 8x8 text stands left of x and runs up from y + width - 1.
    d.text(100, 50, true, "ab", 15, nullptr, 1);
    EXPECT_EQ(d.ops().back().box, (FigureBox{93, 50, 100, 65}));
}

TEST(Drawing, ABlockPutBackWhereItWasTakenRemovesWhatWasDrawnInsideSince) {
    Drawing d;
    d.cleared(0);
    d.line(0, 100, 639, 100, 14, false);  // the curve, across the cursor's square
    auto saved = block(21, 21, 0);
    d.imageSaved(90, 90, 110, 110, saved.data());
    d.line(91, 100, 109, 100, 15, false);  // the cross
    d.line(100, 91, 100, 109, 15, false);
    std::vector<std::uint8_t> surface(640 * 480, 0);
    d.imagePut(90, 90, 110, 110, saved.data(), true, surface.data());
    ASSERT_EQ(d.ops().size(), 1u);
    EXPECT_EQ(d.ops()[0].colour, 14);
}

TEST(Drawing, ABlockNoRecordedDrawingAccountsForIsKeptAsItsPixels) {
    std::vector<std::uint8_t> surface(640 * 480, 0);
    surface[6 * 640 + 6] = 12;  // the middle of the block put at (5, 5)
    auto saved = block(3, 3, 0);
    struct Case {
        const char* what;
        int putX;
        bool sameContent, copy, reachingOut;
    };
    for (const Case& c : {Case{"put elsewhere", 20, true, true, false},
                          Case{"changed since it was taken", 5, false, true, false},
                          Case{"combined, not copied", 5, true, false, false},
                          Case{"drawing since reaches out of it", 5, true, true, true}}) {
        SCOPED_TRACE(c.what);
        Drawing d;
        d.cleared(0);
        auto b = saved;
        d.imageSaved(5, 5, 7, 7, b.data());
        if (c.reachingOut) d.line(0, 6, 30, 6, 15, false);
        if (!c.sameContent) b[4] = 9;
        d.imagePut(c.putX, 5, c.putX + 2, 7, b.data(), c.copy, surface.data());
        ASSERT_FALSE(d.ops().empty());
        const FigureOp& op = d.ops().back();
        EXPECT_EQ(op.kind, Kind::Pixels);
        EXPECT_EQ(op.box, (FigureBox{c.putX, 5, c.putX + 2, 7}));
        ASSERT_EQ(op.pixels.size(), 9u);
        EXPECT_EQ(op.pixels[4], c.putX == 5 ? 12 : 0);
    }
}

TEST(Drawing, ASavedBlockWhoseDrawingWasCoveredSinceIsNotTakenForTheOldPicture) {
    // A bar inside the square dropped the line under it; putting the block
    // back must bring the line's pixels back, so they are kept as pixels.
    Drawing d;
    d.cleared(0);
    d.line(2, 3, 6, 3, 14, false);
    auto b = block(9, 9, 0);
    d.imageSaved(0, 0, 8, 8, b.data());
    d.bar(1, 1, 7, 7, 4);
    std::vector<std::uint8_t> surface(640 * 480, 0);
    d.imagePut(0, 0, 8, 8, b.data(), true, surface.data());
    EXPECT_EQ(kinds(d), (std::vector{Kind::Pixels}));
}

TEST(Drawing, ACallRepeatedKeepsOnlyTheLaterOneUnlessABlockSavedBetweenMayComeBack) {
    Drawing d;
    d.cleared(0);
    for (int pass = 0; pass < 50; ++pass) {
        d.circle(100, 100, 5, 14, false);  // a tip walked over again and again
        d.line(95, 100, 105, 100, 9, false);
    }
    d.circle(100, 100, 5, 9, false);  // another colour: another picture
    ASSERT_EQ(kinds(d), (std::vector{Kind::Circle, Kind::Line, Kind::Circle}));
    EXPECT_EQ(d.ops()[0].colour, 14);
    EXPECT_EQ(d.ops()[2].colour, 9);

    // The cursor's square saved over the tip, the tip drawn again, the square
    // put back: the tip drawn before the square was saved is still there.
    Drawing c;
    c.cleared(0);
    c.circle(100, 100, 5, 14, false);
    auto saved = block(21, 21, 0);
    c.imageSaved(90, 90, 110, 110, saved.data());
    c.circle(100, 100, 5, 14, false);
    std::vector<std::uint8_t> surface(640 * 480, 0);
    c.imagePut(90, 90, 110, 110, saved.data(), true, surface.data());
    ASSERT_EQ(kinds(c), (std::vector{Kind::Circle}));
}

}  // namespace
}  // namespace ondaviva
