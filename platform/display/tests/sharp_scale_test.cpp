#include "platform/display/sharp_scale.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace ondaviva {
namespace {

constexpr int kW = 640, kH = 480;
constexpr ScaleFilter kFilters[] = {ScaleFilter::Coverage, ScaleFilter::RepeatThenLinear};

TEST(FitPicture, TakesTheLargestSizeThatFitsAndKeepsWholeScalesAsTheyWere) {
    struct Case {
        int w, h;
        bool wholeOnly;
        PictureFit expected;
    } cases[] = {
        {1024, 768, false, {0, 0, 1024, 768, 0}},
        {1366, 768, false, {171, 0, 1024, 768, 0}},
        {1920, 1080, false, {240, 0, 1440, 1080, 0}},
        {1280, 800, false, {106, 0, 1067, 800, 0}},
        {1400, 1050, false, {0, 0, 1400, 1050, 0}},
        {1300, 1000, false, {0, 12, 1300, 975, 0}},
        // A whole number that fits exactly, and whole numbers asked for.
        {1280, 960, false, {0, 0, 1280, 960, 2}},
        {1400, 1050, true, {60, 45, 1280, 960, 2}},
        {1920, 1080, true, {320, 60, 1280, 960, 2}},
        {1000, 800, true, {180, 160, 640, 480, 1}},
        {640, 480, false, {0, 0, 640, 480, 1}},
        // Smaller than the picture: as it is, centred.
        {600, 400, false, {-20, -40, 640, 480, 1}},
        {700, 470, false, {30, -5, 640, 480, 1}},
    };
    for (const Case& c : cases) {
        const PictureFit fit = fitPicture(c.w, c.h, kW, kH, c.wholeOnly);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.wholeOnly ? " whole" : ""));
        EXPECT_EQ(fit.left, c.expected.left);
        EXPECT_EQ(fit.top, c.expected.top);
        EXPECT_EQ(fit.width, c.expected.width);
        EXPECT_EQ(fit.height, c.expected.height);
        EXPECT_EQ(fit.wholeScale, c.expected.wholeScale);
    }
}

// A pointer on the screen lands on the picture pixel that colours most of
// the screen pixel under it, at whole scales and between them, and off the
// picture in the black bars around it.
TEST(PicturePointAt, LandsOnThePicturePixelShownMostUnderThePointer) {
    for (const auto& [w, h, wholeOnly] : {std::tuple{1366, 768, false}, {1920, 1080, false},
                                          {1024, 768, false}, {1280, 960, false}, {1920, 1080, true}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (wholeOnly ? " whole" : ""));
        const PictureFit fit = fitPicture(w, h, kW, kH, wholeOnly);
        SharpScaler s;
        s.configure(kW, kH, fit.width, fit.height);
        for (int d = 0; d < fit.width; ++d) {
            const auto& tap = s.columns()[static_cast<std::size_t>(d)];
            const PicturePoint at = picturePointAt(fit, kW, kH, fit.left + d, fit.top + d * 3 / 4);
            ASSERT_TRUE(at.inside);
            const int column = static_cast<int>(at.x);
            if (tap.weight < 120) {
                EXPECT_EQ(column, tap.first) << d;
            }
            if (tap.weight > 136) {
                EXPECT_EQ(column, tap.first + 1) << d;
            }
            if (fit.wholeScale) {
                EXPECT_EQ(column, d / fit.wholeScale) << d;
            }
        }
        const PicturePoint first = picturePointAt(fit, kW, kH, fit.left, fit.top);
        const PicturePoint last = picturePointAt(fit, kW, kH, fit.left + fit.width - 1, fit.top + fit.height - 1);
        EXPECT_TRUE(first.x > 0 && first.x < 1 && first.y > 0 && first.y < 1);
        EXPECT_TRUE(last.x > kW - 1 && last.x < kW && last.y > kH - 1 && last.y < kH);
        // Just beside the picture, on each side.
        for (const auto& [x, y] : {std::pair{fit.left - 1, fit.top}, {fit.left + fit.width, fit.top},
                                   {fit.left, fit.top - 1}, {fit.left, fit.top + fit.height}}) {
            const PicturePoint off = picturePointAt(fit, kW, kH, x, y);
            EXPECT_FALSE(off.inside) << x << "," << y;
            EXPECT_TRUE(off.x < 0 || off.x > kW || off.y < 0 || off.y > kH) << x << "," << y;
        }
    }
    // The full screen of 1366x768: picture column 100 is shown from screen
    // column 171 + 160 on.
    const PictureFit wide = fitPicture(1366, 768, kW, kH, false);
    EXPECT_EQ(static_cast<int>(picturePointAt(wide, kW, kH, 331, 0).x), 100);
    EXPECT_EQ(static_cast<int>(picturePointAt(wide, kW, kH, 330, 0).x), 99);
}

TEST(SharpScaler, AtAWholeScaleEveryPixelIsRepeatedUnmixed) {
    for (ScaleFilter filter : kFilters) {
        for (int scale : {1, 2, 3}) {
            SharpScaler s;
            s.configure(kW, kH, kW * scale, kH * scale, filter);
            ASSERT_EQ(s.width(), kW * scale);
            for (int d = 0; d < s.width(); ++d) {
                EXPECT_EQ(s.columns()[d].first, d / scale);
                EXPECT_EQ(s.columns()[d].weight, 0);
            }
        }
    }
}

// Between whole numbers: every edge between two picture pixels is soft over
// one screen pixel at most, and all columns come out (nearly) equally wide.
TEST(SharpScaler, BetweenWholeScalesEdgesStaySharpAndColumnsEven) {
    for (ScaleFilter filter : kFilters) {
        for (int shown : {700, 1024, 1067, 1300, 1440, 1919}) {
            SCOPED_TRACE(std::to_string(shown) + (filter == ScaleFilter::Coverage ? " coverage" : " repeat"));
            SharpScaler s;
            s.configure(kW, kH, shown, shown * 3 / 4, filter);
            const auto& taps = s.columns();
            std::vector<int> mixedAtEdge(kW, 0);
            std::vector<double> width(kW, 0);
            for (std::size_t d = 0; d < taps.size(); ++d) {
                const auto& t = taps[d];
                ASSERT_GE(t.first, 0);
                ASSERT_LT(t.first + (t.weight ? 1 : 0), kW);
                ASSERT_TRUE(t.weight >= 0 && t.weight < 256);
                if (d) {
                    EXPECT_GE(t.first, taps[d - 1].first);
                }
                if (t.weight) ++mixedAtEdge[t.first];
                width[t.first] += (256 - t.weight) / 256.0;
                if (t.weight) width[t.first + 1] += t.weight / 256.0;
            }
            const double expected = static_cast<double>(shown) / kW;
            for (int x = 0; x < kW; ++x) {
                EXPECT_LE(mixedAtEdge[x], 1) << "column " << x;
                // Coverage keeps every width; repeating first varies it by
                // less than a screen pixel.
                EXPECT_NEAR(width[x], expected, filter == ScaleFilter::Coverage ? 0.01 : 0.75)
                    << "column " << x;
            }
        }
    }
}

std::vector<std::uint32_t> randomPicture(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> p(static_cast<std::size_t>(kW) * kH);
    for (auto& px : p) px = random();
    return p;
}

std::vector<std::uint32_t> scaledWhole(const SharpScaler& s, const std::vector<std::uint32_t>& p) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(s.width()) * s.height(), 0);
    s.scale(p.data(), kW, out.data(), s.width(), SharpScaler::Rect{0, 0, s.width(), s.height()});
    return out;
}

TEST(SharpScaler, MixesEachByteByItsShare) {
    SharpScaler s;
    s.configure(2, 1, 3, 2);  // the middle column is half of each
    const std::uint32_t picture[] = {0xFF00FF00u, 0x00FF10FFu};
    std::uint32_t out[6] = {};
    s.scale(picture, 2, out, 3, SharpScaler::Rect{0, 0, 3, 2});
    EXPECT_EQ(out[0], 0xFF00FF00u);
    EXPECT_EQ(out[2], 0x00FF10FFu);
    EXPECT_EQ(out[1], 0x7F7F877Fu);
    EXPECT_EQ(out[4], out[1]);
}

// The window redraws only the part of the screen a change reaches: that
// part, drawn anew from the changed picture, must give the whole picture
// drawn anew.
TEST(SharpScaler, RedrawingTheAffectedPartEqualsRedrawingEverything) {
    struct Box {
        int x1, y1, x2, y2;
    } boxes[] = {{0, 0, 0, 0}, {639, 479, 639, 479}, {100, 50, 120, 70}, {0, 200, 639, 200}, {317, 0, 317, 479}};
    for (ScaleFilter filter : kFilters) {
        for (int shown : {1024, 1440, 1280}) {
            SharpScaler s;
            s.configure(kW, kH, shown, shown * 3 / 4, filter);
            for (const Box& b : boxes) {
                auto before = randomPicture(1);
                auto after = before;
                std::mt19937 random(2);
                for (int y = b.y1; y <= b.y2; ++y)
                    for (int x = b.x1; x <= b.x2; ++x) after[static_cast<std::size_t>(y) * kW + x] = random();
                auto shownPicture = scaledWhole(s, before);
                const auto part = s.affected(b.x1, b.y1, b.x2, b.y2);
                s.scale(after.data(), kW, shownPicture.data(), s.width(), part);
                EXPECT_EQ(shownPicture, scaledWhole(s, after))
                    << shown << " box " << b.x1 << "," << b.y1 << " part " << part.x << "," << part.y << " "
                    << part.w << "x" << part.h;
            }
        }
    }
}

}  // namespace
}  // namespace ondaviva
