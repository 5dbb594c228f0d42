#include <gtest/gtest.h>

#include "model/sample_table.h"
#include "model/sampling.h"
#include "single_signal/single_signal_view.h"

namespace ondaviva {
namespace {

TEST(SingleSignalDrawable, RefusesOnlyWhatLeavesSixteenBits) {
    // Samples of 0.01 sin t with peaks around them: the vector (peak / 1.2)
    // and the arc's arrowhead (0.75 peak) must stay within 16 bits.
    SampleTable table;
    sampleSinusoids(table, PlotChoice::OneSinusoid, {0.01, 1, 0}, {}, kMaxSamples);
    auto drawable = [&](double peak) {
        return singleSignalScreenDrawable(
            {peak, 1, 0},
            {firstSamples(table.t, kMaxSamples), firstSamples(table.y1, kMaxSamples), kMaxSamples});
    };
    EXPECT_TRUE(drawable(0.01));
    EXPECT_TRUE(drawable(1));  // 100 times the samples: about 10,000 pixels
    EXPECT_TRUE(drawable(3));
    EXPECT_FALSE(drawable(4));  // the vector's end, about 40,000 pixels
    EXPECT_FALSE(drawable(1e38));
    // Without samples the screen opens nothing.
    EXPECT_TRUE(singleSignalScreenDrawable({1e38, 1, 0}, {{}, {}, 0}));
}

}  // namespace
}  // namespace ondaviva
