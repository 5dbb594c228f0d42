#include "dialogue/plot_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/sampling.h"

namespace ondaviva {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A small hand-made table: times 0, 1, 2, ..., values 1, -1, 1, ...
SampleTable handTable() {
    SampleTable table;
    for (int i = 0; i < kMaxSamples; ++i) {
        table.t[i] = i;
        table.y1[i] = i % 2 == 0 ? 1 : -1;
        table.y2[i] = table.y1[i];
    }
    return table;
}

TEST(PlotGuard, RefusesTablesAScreenCouldNotDraw) {
    const SinusoidSpec unit{1, 1, 0};
    const struct {
        const char* what;
        void (*spoil)(SampleTable&);
        PlotChoice choice;
        bool plottable;
    } cases[] = {
        {"sound table", [](SampleTable&) {}, PlotChoice::OneSinusoid, true},
        {"sound pair", [](SampleTable&) {}, PlotChoice::TwoSinusoids, true},
        {"NaN value", [](SampleTable& t) { t.y1[7] = kNaN; }, PlotChoice::OneSinusoid, false},
        {"infinite value", [](SampleTable& t) { t.y1[200] = -kInf; }, PlotChoice::OneSinusoid,
         false},
        {"NaN second value", [](SampleTable& t) { t.y2[3] = kNaN; }, PlotChoice::TwoSinusoids,
         false},
        {"second values unused", [](SampleTable& t) { t.y2[3] = kNaN; }, PlotChoice::OneSinusoid,
         true},
        {"NaN time", [](SampleTable& t) { t.t[50] = kNaN; }, PlotChoice::OneSinusoid, false},
        {"infinite last time", [](SampleTable& t) { t.t[200] = kInf; }, PlotChoice::OneSinusoid,
         false},
        {"huge last time", [](SampleTable& t) { t.t[200] = 1e306; }, PlotChoice::OneSinusoid,
         false},
        {"huge values",
         [](SampleTable& t) {
             for (double& v : t.y1) v *= 1e306;
         },
         PlotChoice::OneSinusoid, false},
        // The value range is then -1..1: the vector, 1 / 1.2, is inside it.
        {"all values zero", [](SampleTable& t) { t.y1.fill(0); }, PlotChoice::OneSinusoid, true},
        // The peak a hundred times the samples: about 10,000 pixels out.
        {"peak far beyond the samples",
         [](SampleTable& t) {
             for (double& v : t.y1) v *= 0.0099;
         },
         PlotChoice::OneSinusoid, true},
        // A thousand times: about 110,000 pixels.
        {"peak too far beyond the samples",
         [](SampleTable& t) {
             for (double& v : t.y1) v *= 0.0009;
         },
         PlotChoice::OneSinusoid, false},
        {"other sinusoid lifts the range",
         [](SampleTable& t) {
             for (double& v : t.y1) v *= 0.0009;
         },
         PlotChoice::TwoSinusoids, true},
    };
    for (const auto& c : cases) {
        SampleTable table = handTable();
        c.spoil(table);
        EXPECT_EQ(isPlottable(table, c.choice, unit, unit, kMaxSamples), c.plottable) << c.what;
    }
}

TEST(PlotGuard, TheRefusalStandsWhereAPositionLeavesSixteenBits) {
    // Sinusoid 2 at a hundred times the first one's angular frequency is
    // sampled at the same phase every time: its samples lie near zero, the
    // value range is that of sinusoid 1, -1..1 (120 pixels a unit on the
    // plane), and its locus starts at column (peak + 1) * 120.
    const SinusoidSpec s1{1, 1, 0};
    EXPECT_TRUE(sinusoidPairPlots(s1, {272.06, 100, 0}, kMaxSamples));   // column 32767.2
    EXPECT_FALSE(sinusoidPairPlots(s1, {272.07, 100, 0}, kMaxSamples));  // column 32768.4
    EXPECT_TRUE(sinusoidPairPlots(s1, {272.07, 100, 90}, kMaxSamples));
}

// Pairs whose faster sinusoid is sampled near its zeros, so that its samples
// are far smaller than its peak, though every position stays inside 16 bits.
struct EntryPair {
    SinusoidSpec s1, s2;
};
constexpr EntryPair kDrawnPairs[] = {
    {{1, 1, 0}, {101, 100, 0}},  // its locus reaches column 12,240
    {{1, 1, 0}, {101, 100, 180}},
    {{1, 1, 0}, {101, 100, 90}},
    {{1, 1, 0}, {250, 50, -360}},
    {{5, 314.16, 0}, {10, 15708, 0}},  // the fiftieth harmonic of a mains sinusoid
    {{0.0014, 0.001, 340.3}, {40, 10, 90}},
};

TEST(PlotGuard, PairsWhoseSamplesMissThePeakAreDrawnWhenTheyFit) {
    for (const auto& p : kDrawnPairs) {
        EXPECT_TRUE(secondFrequencyPlots(p.s1, p.s2, kMaxSamples))
            << p.s2.peak << ' ' << p.s2.alpha;
        EXPECT_TRUE(sinusoidPairPlots(p.s1, p.s2, kMaxSamples)) << p.s2.peak << ' ' << p.s2.alpha;
    }
}

TEST(PlotGuard, PairsBeyondSixteenBitsStayRefused) {
    // Peak 40 drawn on a value range of about +-0.0014: the locus of
    // sinusoid 2 would reach about 3.4 million pixels. At 90 degrees its
    // first sample is its peak, and the pair fits.
    const SinusoidSpec slow{0.0014, 0.001, 340.3};
    EXPECT_TRUE(secondFrequencyPlots(slow, {40, 10, -720}, kMaxSamples));
    EXPECT_FALSE(sinusoidPairPlots(slow, {40, 10, -720}, kMaxSamples));
    EXPECT_FALSE(sinusoidPairPlots(slow, {40, 10, 0}, kMaxSamples));
    // Sinusoid 1, peak 10, sampled a whole number of turns apart near its
    // zero (about -1.7E-09 each time), and a second one of peak 2.48E-20:
    // whatever its initial argument, the vector of sinusoid 1 would stand
    // about 10^12 pixels out. At the same angular frequency both fit.
    const SinusoidSpec fast{9.99999999999, 10000, 359.99999999};
    EXPECT_TRUE(sinusoid1Plots(fast, kMaxSamples));
    EXPECT_FALSE(secondFrequencyPlots(fast, {2.48e-20, 10, 0}, kMaxSamples));
    for (double alpha : {0.0, 90.0, 360.0, -45.0})
        EXPECT_FALSE(sinusoidPairPlots(fast, {2.48e-20, 10, alpha}, kMaxSamples)) << alpha;
    EXPECT_TRUE(secondFrequencyPlots(fast, {2.48e-20, 10000, 0}, kMaxSamples));
    EXPECT_TRUE(sinusoidPairPlots(fast, {2.48e-20, 10000, 360}, kMaxSamples));
}

TEST(PlotGuard, NeedsAKnownChoiceAndAUsableCount) {
    SampleTable table = handTable();
    const SinusoidSpec unit{1, 1, 0};
    EXPECT_FALSE(isPlottable(table, PlotChoice::None, unit, unit, kMaxSamples));
    EXPECT_FALSE(isPlottable(table, PlotChoice::OneSinusoid, unit, unit, 1));
    EXPECT_FALSE(isPlottable(table, PlotChoice::OneSinusoid, unit, unit, kMaxSamples + 1));
    EXPECT_TRUE(isPlottable(table, PlotChoice::OneSinusoid, unit, unit, 2));
    EXPECT_FALSE(sinusoid1Plots(unit, 0));
}

// What the graph screens compute from a table, done here independently of
// the guard: the plotted ranges, the scale exponent and every pixel position
// a peak can reach. All of it must be finite and fit 16 bits.
void expectScreenArithmeticSound(const SampleTable& table, bool two, const SinusoidSpec& s1,
                                 const SinusoidSpec& s2) {
    const double tN = table.t[kMaxSamples - 1];
    const double timeLow = -tN / 50, timeHigh = tN;
    double low = table.y1[0], high = table.y1[0];
    for (int i = 0; i < kMaxSamples; ++i) {
        low = std::min({low, table.y1[i], two ? table.y2[i] : table.y1[i]});
        high = std::max({high, table.y1[i], two ? table.y2[i] : table.y1[i]});
    }
    if (low == 0 && high == 0) low = -1, high = 1;
    if (low >= 0) low = -(high - low) / 10;
    if (high <= 0) high = (high - low) / 10;
    const double m = std::max(std::fabs(low), std::fabs(high));
    const double e = std::trunc(std::log(m) / std::log(10.0));
    const double step = std::exp((e - 1) * std::log(10.0));
    ASSERT_TRUE(std::isfinite(step) && step > 0);

    auto fits = [](double pixel) {
        return std::isfinite(pixel) && std::fabs(std::round(pixel)) <= 32767;
    };
    for (int i = 0; i < kMaxSamples; ++i) {
        ASSERT_TRUE(fits((table.t[i] - timeLow) * 369 / (timeHigh - timeLow) + 260));
        ASSERT_TRUE(fits((table.y1[i] - low) * (-235) / (high - low) + 260));
    }
    for (const SinusoidSpec* s : {&s1, two ? &s2 : &s1}) {
        for (double v : {s->peak / 1.2, -s->peak / 1.2, 0.75 * s->peak, s->peak, -s->peak}) {
            EXPECT_TRUE(fits((v - low) * 240 / (high - low) + 15)) << v;
            EXPECT_TRUE(fits((v - low) * (-212) / (high - low) + 479 + 10)) << v;
        }
    }
}

struct Pair {
    SinusoidSpec s1, s2;
};

TEST(PlotGuard, AcceptsTheWholeTypedRangeOfOrdinarySinusoids) {
    const double big = 1.7014118346e38, tiny = 2.9387358771e-39;
    const SinusoidSpec singles[] = {
        {10, 314.16, 30},  {1, tiny, 0},       {1, big, 0},  {1, 1e-30, 45},
        {1, 1e30, -45},    {tiny, 1, 0},       {big, 1, 90}, {big, big, 1},
        {tiny, tiny, 1e6}, {1e-38, 1e38, 720}, {3, 2, -big}, {3, 2, tiny},
    };
    for (const auto& s : singles) {
        EXPECT_TRUE(sinusoid1Plots(s, kMaxSamples)) << s.peak << ' ' << s.omega << ' ' << s.alpha;
        SampleTable table;
        sampleSinusoids(table, PlotChoice::OneSinusoid, s, {}, kMaxSamples);
        expectScreenArithmeticSound(table, false, s, s);
    }
    const Pair pairs[] = {
        {{1, 100, 0}, {3, 400, 90}},    {{1, 1e-30, 30}, {1, 1e30, 60}},
        {{1, big, 30}, {1, tiny, 60}},  {{big, 1, 30}, {big, 2, -30}},
        {{tiny, 1, 30}, {tiny, 3, 10}}, {{1, 50, 0}, {1, 1, 0}},  // first one aliased flat
        {{5, 7, 30}, {500, 7, 0}},
    };
    for (const auto& p : pairs) {
        EXPECT_TRUE(secondFrequencyPlots(p.s1, p.s2, kMaxSamples))
            << p.s1.omega << ' ' << p.s2.omega;
        EXPECT_TRUE(sinusoidPairPlots(p.s1, p.s2, kMaxSamples)) << p.s1.omega << ' ' << p.s2.omega;
        SampleTable table;
        sampleSinusoids(table, PlotChoice::TwoSinusoids, p.s1, p.s2, kMaxSamples);
        expectScreenArithmeticSound(table, true, p.s1, p.s2);
    }
}

TEST(PlotGuard, RefusesABigPeakWhoseSamplesAllLieNearZero) {
    // Sinusoid 2 at 50 times the first one's angular frequency is sampled
    // once per half period: with initial argument 0 its samples all lie near
    // zero, so its 1000 would be drawn 500 value spans away.
    const SinusoidSpec s1{1, 1, 0};
    SinusoidSpec s2{1000, 50, 0};
    EXPECT_TRUE(sinusoid1Plots(s1, kMaxSamples));
    EXPECT_TRUE(secondFrequencyPlots(s1, s2, kMaxSamples));
    EXPECT_FALSE(sinusoidPairPlots(s1, s2, kMaxSamples));
    s2.alpha = 90;  // its samples now reach its peak
    EXPECT_TRUE(sinusoidPairPlots(s1, s2, kMaxSamples));
    // The same pair the other way round: the big first sinusoid is aliased,
    // and the small second one cannot lift the reach whatever its argument.
    const SinusoidSpec big1{1000, 50, 0};
    EXPECT_TRUE(sinusoid1Plots(big1, kMaxSamples));
    EXPECT_FALSE(secondFrequencyPlots(big1, {1, 1, 0}, kMaxSamples));
    EXPECT_TRUE(secondFrequencyPlots(big1, {20, 1, 0}, kMaxSamples));
    EXPECT_TRUE(secondFrequencyPlots(big1, {1, 1.5, 0}, kMaxSamples));
}

TEST(PlotGuard, EveryAcceptedStepLeavesAWayOn) {
    // Whatever peak and angular frequency, the initial argument 90 is accepted.
    for (double peak : {2.9387358771e-39, 1.0, 1.7014118346e38})
        for (double omega : {2.9387358771e-39, 50.0, 1.7014118346e38})
            EXPECT_TRUE(sinusoid1Plots({peak, omega, 90}, kMaxSamples)) << peak << ' ' << omega;
    // After sinusoid 1 is accepted, repeating its angular frequency is always
    // accepted; after that, the initial argument 90 always is.
    const SinusoidSpec firsts[] = {{1, 1, 0}, {1000, 50, 0}, {1e38, 3e-39, 45}, {2e-39, 1e38, -90}};
    for (const auto& s1 : firsts) {
        ASSERT_TRUE(sinusoid1Plots(s1, kMaxSamples));
        for (double peak2 : {2.9387358771e-39, 1.0, 1.7e38}) {
            SinusoidSpec s2{peak2, s1.omega, 0};
            EXPECT_TRUE(secondFrequencyPlots(s1, s2, kMaxSamples)) << s1.peak << ' ' << peak2;
            s2.alpha = 90;
            EXPECT_TRUE(sinusoidPairPlots(s1, s2, kMaxSamples)) << s1.peak << ' ' << peak2;
            // A faster second sinusoid, aliased or not, is drawn at 90 degrees.
            for (double times : {50.0, 100.0, 1234.5}) {
                s2.omega = s1.omega * times;
                EXPECT_TRUE(secondFrequencyPlots(s1, s2, kMaxSamples)) << peak2 << ' ' << times;
                EXPECT_TRUE(sinusoidPairPlots(s1, s2, kMaxSamples)) << peak2 << ' ' << times;
            }
        }
    }
}

}  // namespace
}  // namespace ondaviva
