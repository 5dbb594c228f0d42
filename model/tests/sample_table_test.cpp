#include "model/sample_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/program_state.h"

namespace ondaviva {
namespace {

constexpr double kPi = std::numbers::pi;

ProgramState stateFor(PlotChoice choice, SinusoidSpec s1, SinusoidSpec s2 = {}) {
    ProgramState state;
    state.plotChoice = choice;
    state.sinusoid1 = s1;
    state.sinusoid2 = s2;
    state.sampleCount = 201;
    return state;
}

TEST(SampleTable, OneSinusoidSpansTwoPeriodsInTwoHundredSteps) {
    ProgramState state = stateFor(PlotChoice::OneSinusoid, {2, 1, 30});
    buildSampleTable(state);
    const SampleTable& s = state.sampleTable;
    EXPECT_EQ(s.windowStart, 0);
    EXPECT_DOUBLE_EQ(s.windowEnd, 4 * kPi);
    EXPECT_DOUBLE_EQ(s.sampleStep, kPi / 50);
    EXPECT_EQ(s.t[0], 0);
    EXPECT_NEAR(s.t[200], s.windowEnd, 1e-15 * s.windowEnd);
    for (int i = 1; i < 201; ++i) EXPECT_LT(s.t[i - 1], s.t[i]) << i;
    EXPECT_NEAR(s.y1[0], 1.0, 1e-15);
    EXPECT_NEAR(s.y1[25], std::sqrt(3.0), 1e-15);  // 2 sin 120 degrees
    EXPECT_NEAR(s.y1[50], -1.0, 1e-14);            // 2 sin 210 degrees
    EXPECT_NEAR(s.y1[100], 1.0, 1e-14);            // one period on
    EXPECT_NEAR(s.y1[200], 1.0, 1e-14);
}

TEST(SampleTable, TheTypicalPassSpansFortyMilliseconds) {
    ProgramState state = stateFor(PlotChoice::OneSinusoid, {10, 314.16, 30});
    buildSampleTable(state);
    EXPECT_NEAR(state.sampleTable.windowEnd, 0.04, 1e-6);
    EXPECT_NEAR(state.sampleTable.sampleStep, 0.0002, 1e-8);
    EXPECT_NEAR(state.sampleTable.y1[0], 5, 1e-14);
}

TEST(SampleTable, InitialArgumentsGiveExactFirstSamples) {
    const struct { double alpha, first; } cases[] = {{0, 0}, {90, 7}, {-90, -7}};
    for (const auto& c : cases) {
        ProgramState state = stateFor(PlotChoice::OneSinusoid, {7, 3, c.alpha});
        buildSampleTable(state);
        EXPECT_EQ(state.sampleTable.y1[0], c.first) << c.alpha;
    }
}

TEST(SampleTable, ArgumentsFarOutsideOneTurnAreNotReduced) {
    ProgramState near = stateFor(PlotChoice::OneSinusoid, {1, 2, 30});
    ProgramState far = stateFor(PlotChoice::OneSinusoid, {1, 2, 30 + 360.0 * 1000});
    buildSampleTable(near);
    buildSampleTable(far);
    for (int i = 0; i < 201; i += 20)
        EXPECT_NEAR(far.sampleTable.y1[i], near.sampleTable.y1[i], 1e-11);
    EXPECT_NE(far.sampleTable.y1[0], near.sampleTable.y1[0]);  // used as typed, not reduced
}

TEST(SampleTable, TwoSinusoidsShowTwoPeriodsOfTheSlowerOne) {
    for (auto [w1, w2] : {std::pair{100.0, 400.0}, std::pair{400.0, 100.0}}) {
        ProgramState state = stateFor(PlotChoice::TwoSinusoids, {1, w1, 0}, {3, w2, 90});
        buildSampleTable(state);
        const SampleTable& s = state.sampleTable;
        EXPECT_NEAR(s.windowEnd, 4 * kPi / 100, 1e-15) << w1;
        const auto& fast = w1 > w2 ? s.y1 : s.y2;
        double fastPeak = w1 > w2 ? 1 : 3;
        // The faster one runs through eight periods: it repeats every 25 samples.
        for (int i = 0; i + 25 < 201; i += 7)
            EXPECT_NEAR(fast[i + 25], fast[i], 1e-12 * fastPeak) << i;
    }
    ProgramState equal = stateFor(PlotChoice::TwoSinusoids, {1, 5, 0}, {2, 5, 45});
    buildSampleTable(equal);
    EXPECT_DOUBLE_EQ(equal.sampleTable.windowEnd, 4 * kPi / 5);
    EXPECT_NEAR(equal.sampleTable.y2[100], equal.sampleTable.y2[0], 1e-14);
    EXPECT_NEAR(equal.sampleTable.y2[25], 2 * std::sin(kPi / 4 + kPi / 2), 1e-14);
}

TEST(SampleTable, OneSinusoidLeavesTheSecondArraysAndSpecAlone) {
    ProgramState state = stateFor(PlotChoice::TwoSinusoids, {1, 1, 0}, {5, 2, 90});
    buildSampleTable(state);
    auto oldY2 = state.sampleTable.y2;
    state.plotChoice = PlotChoice::OneSinusoid;
    state.sinusoid2 = {0, 0, 0};  // never read for one sinusoid: no 2*pi/0
    state.sinusoid1 = {3, 7, 10};
    buildSampleTable(state);
    EXPECT_EQ(state.sampleTable.y2, oldY2);
    EXPECT_DOUBLE_EQ(state.sampleTable.windowEnd, 4 * kPi / 7);
    for (double v : state.sampleTable.t) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace ondaviva
