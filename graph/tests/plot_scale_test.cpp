#include "graph/plot_scale.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "model/numeric_text.h"
#include "model/sampling.h"

namespace ondaviva {
namespace {

TEST(Nearest, HalvesGoAwayFromZero) {
    const struct {
        double x;
        long want;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {142.5, 143}, {1.49, 1}, {-1.6, -2}, {0, 0}, {-0.4, 0}};
    for (const auto& c : cases) EXPECT_EQ(nearest(c.x), c.want) << c.x;
}

TEST(NiceStep, SplitsEachDecadeIntoFiveToFiftySteps) {
    const struct {
        double low, high, want;
    } cases[] = {
        {-0.03, 0.01, 0.001},
        {0, 0.06, 0.01},
        {-0.3, 0.3, 0.01},
        {-0.7, 0.1, 0.1},
        {-2, 2, 0.1},
        {-7, 7, 0.5},
        {0, 20, 1},
        {-99, 1, 5},
        {-141.4, 141.4, 10},
        {-1, 311, 10},
        {0, 0.45, 0.01},
        {0, 0.55, 0.1},
        // Worked example: the time range and the value range of 10 sin(314.16 t + 30 deg).
        {-0.0008, 0.04, 0.001},
        {-9.998, 9.998, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(niceStep(c.low, c.high), c.want) << c.low << " .. " << c.high;
}

TEST(PlotRanges, TimeRangeFromFirstAndLastSample) {
    const struct {
        double t0, tN, low, high;
    } cases[] = {
        {0, 2, -0.04, 2}, {0, 0, -1, 1}, {-1, 3, -1, 3}, {1, 3, -0.04, 3}, {-3, -1, -3, 0.2},
    };
    for (const auto& c : cases) {
        PlotScale s;
        settleTimeRange(s, c.t0, c.tN);
        EXPECT_DOUBLE_EQ(s.timeLow, c.low) << c.t0 << " .. " << c.tN;
        EXPECT_DOUBLE_EQ(s.timeHigh, c.high) << c.t0 << " .. " << c.tN;
    }
}

TEST(PlotRanges, ValueRangeAlwaysHoldsZero) {
    const struct {
        std::vector<double> values;
        double low, high;
    } cases[] = {
        {{-2, 1, 2}, -2, 2},     {{0, 0, 0}, -1, 1}, {{2, 7, 4}, -0.5, 7},
        {{-7, -2, -3}, -7, 0.5}, {{3, 3}, 0, 3},     {{-3, -3}, -3, 0},
    };
    for (const auto& c : cases) {
        PlotScale s;
        settleValueRange(s, extremesOf(c.values));
        EXPECT_DOUBLE_EQ(s.valueLow, c.low) << c.values.front();
        EXPECT_DOUBLE_EQ(s.valueHigh, c.high) << c.values.front();
    }
}

TEST(PixelMappings, RangeEndsLandOnThePanelEdges) {
    PlotScale s;
    settleTimeRange(s, 0, 2);
    settleValueRange(s, {-2, 2});
    const struct {
        const char* what;
        int got, want;
    } cases[] = {
        {"t=low", timeToX(s, -0.04), 260},
        {"t=0", timeToX(s, 0), 267},
        {"t=high", timeToX(s, 2), 629},
        {"y low", valueToY(s, -2), 260},
        {"y 0", valueToY(s, 0), 143},
        {"y high", valueToY(s, 2), 25},
        {"plane low", valueToPlaneX(s, -2), 0},
        {"plane 0", valueToPlaneX(s, 0), 120},
        {"plane high", valueToPlaneX(s, 2), 240},
        {"gauss low", valueToGaussY(s, -2), 479},
        {"gauss 0", valueToGaussY(s, 0), 373},
        {"gauss high", valueToGaussY(s, 2), 267},
        {"outside, not clamped", valueToY(s, 4), -93},
        {"far outside, held at 16 bits", valueToY(s, 1e300), -32768},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(PixelMappings, AWatchCountsThePositionsBeyondSixteenBits) {
    PlotScale s;
    settleTimeRange(s, 0, 2);
    settleValueRange(s, {-2, 2});
    // valueToPlaneX maps -2..2 onto 0..240: 60 pixels a unit, 120 at 0.
    const double lastFitting = (32767.49 - 120) / 60, firstBeyond = (32767.5 - 120) / 60;
    const struct {
        const char* what;
        double value;
        bool fits;
    } cases[] = {
        {"inside", 1, true},
        {"far outside, still 16 bits", lastFitting, true},
        {"rounds to 32768", firstBeyond, false},
        {"rounds to -32768", (-32768.49 - 120) / 60, true},
        {"rounds to -32769", (-32768.5 - 120) / 60, false},
        {"infinite", std::numeric_limits<double>::infinity(), false},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        const PixelRangeWatch watch;
        valueToPlaneX(s, c.value);
        EXPECT_EQ(watch.outOfRange() == 0, c.fits) << c.what;
    }
    // Only the innermost watch counts, and nothing is counted without one.
    valueToY(s, 1e300);
    const PixelRangeWatch outer;
    {
        const PixelRangeWatch inner;
        timeToX(s, 1e300);
        valueToGaussY(s, -1e300);
        EXPECT_EQ(inner.outOfRange(), 2);
    }
    EXPECT_EQ(outer.outOfRange(), 0);
    valueToY(s, 1e300);
    EXPECT_EQ(outer.outOfRange(), 1);
}

std::vector<double> graduations(double low, double high, double step) {
    std::vector<double> out;
    forEachGraduation(low, high, step, [&](double g) { out.push_back(g); });
    return out;
}

TEST(Graduation, MultiplesStrictlyInsideThePositiveSideFirst) {
    const auto symmetric = graduations(-2, 2, 0.1);
    ASSERT_EQ(symmetric.size(), 38u);  // +-0.1 .. +-1.9; +-2 are the range ends
    EXPECT_DOUBLE_EQ(symmetric[0], 0.1);
    EXPECT_DOUBLE_EQ(symmetric[18], 19 * 0.1);
    EXPECT_DOUBLE_EQ(symmetric[19], -0.1);
    EXPECT_DOUBLE_EQ(symmetric[37], -19 * 0.1);

    // A multiple equal to the end is skipped: 13 lines each side for +-7 by 0.5.
    EXPECT_EQ(graduations(-7, 7, 0.5).size(), 26u);
    // The time axis of a sample table never gets a negative graduation.
    EXPECT_EQ(graduations(-0.04, 2, 0.1).size(), 19u);
    EXPECT_EQ(graduations(-0.04, 2, 0.1).back(), 19 * 0.1);
}

TEST(PlotScaleOfSamples, WorkedExample) {
    SampleTable table;
    sampleSinusoids(table, PlotChoice::OneSinusoid, {10, 314.16, 30}, {}, kMaxSamples);
    const PlotScale s = makePlotScale(table.t, table.y1, extremesOf(table.y1));
    EXPECT_EQ(s.count, kMaxSamples);
    EXPECT_NEAR(s.timeLow, -0.0008, 1e-6);
    EXPECT_NEAR(s.timeHigh, 0.04, 1e-5);
    EXPECT_NEAR(s.valueLow, -9.998, 1e-3);
    EXPECT_NEAR(s.valueHigh, 9.998, 1e-3);
    EXPECT_EQ(formatReal(s.timeStep, 10), " 1.000E-03");
    EXPECT_EQ(formatReal(s.valueStep, 10), " 5.000E-01");
    EXPECT_EQ(s.timeZeroX, 267);
    EXPECT_EQ(s.valueZeroY, 143);
    EXPECT_EQ(s.sampleX[0], 267);
    EXPECT_EQ(s.sampleX[200], 629);
    EXPECT_EQ(s.sampleY[0], valueToY(s, 5));
}

TEST(PlotScaleOfSamples, StoresEverySamplePosition) {
    const std::vector<double> t{0, 1, 2}, v{0, 2, -2};
    const PlotScale s = makePlotScale(t, v, extremesOf(v));
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ((std::vector<int>{s.sampleX[0], s.sampleX[1], s.sampleX[2]}),
              (std::vector<int>{267, 448, 629}));
    EXPECT_EQ((std::vector<int>{s.sampleY[0], s.sampleY[1], s.sampleY[2]}),
              (std::vector<int>{143, 25, 260}));
}

}  // namespace
}  // namespace ondaviva
