// Whether the sampled sinusoids can be drawn with finite, 16-bit pixel
// positions; the entry refuses answers that would give a table failing this.
#include "model/plot_guard.h"

#include <algorithm>
#include <cmath>

#include "model/sampling.h"

namespace ondaviva {

namespace {

// The mappings multiply spans by at most 369 pixels; a thousand leaves room.
constexpr double kProductHeadroom = 1000;
constexpr double kBestSecondArgument = 90;  // degrees: y2[0] is then the peak itself

bool roomForProducts(double magnitude) {
    return std::isfinite(magnitude * kProductHeadroom);
}

bool timesUsable(const SampleTable& table, int n) {
    if (table.t[0] != 0) return false;
    for (int i = 1; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!std::isfinite(table.t[k]) || !(table.t[k] > table.t[k - 1])) return false;
    }
    return roomForProducts(table.t[static_cast<std::size_t>(n - 1)]);
}

// The largest magnitude among the values, or -1 when one is not finite.
double sampleReach(const std::array<double, kMaxSamples>& values, int n) {
    double reach = 0;
    for (int i = 0; i < n; ++i) {
        double v = values[static_cast<std::size_t>(i)];
        if (!std::isfinite(v)) return -1;
        reach = std::max(reach, std::fabs(v));
    }
    return reach;
}

bool peakReached(const SinusoidSpec& s, double reach) {
    return std::isfinite(s.peak) && s.peak > 0 && s.peak <= kPeakToSampleReach * reach;
}

bool sampledPlottable(PlotChoice plotChoice, const SinusoidSpec& s1, const SinusoidSpec& s2,
                      int count) {
    if (count < 2 || count > kMaxSamples) return false;
    SampleTable table;
    sampleSinusoids(table, plotChoice, s1, s2, count);
    return isPlottable(table, plotChoice, s1, s2, count);
}

}  // namespace

bool isPlottable(const SampleTable& table, PlotChoice plotChoice,
                 const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2, int count) {
    const bool two = plotChoice == PlotChoice::TwoSinusoids;
    if ((!two && plotChoice != PlotChoice::OneSinusoid) || count < 2 || count > kMaxSamples) return false;
    if (!timesUsable(table, count)) return false;
    double reach1 = sampleReach(table.y1, count);
    double reach2 = two ? sampleReach(table.y2, count) : 0;
    if (reach1 < 0 || reach2 < 0) return false;
    double reach = std::max(reach1, reach2);
    if (!(reach > 0) || !roomForProducts(reach)) return false;
    return peakReached(sinusoid1, reach) && (!two || peakReached(sinusoid2, reach));
}

bool sinusoid1Plots(const SinusoidSpec& sinusoid1, int count) {
    return sampledPlottable(PlotChoice::OneSinusoid, sinusoid1, SinusoidSpec{}, count);
}

bool secondFrequencyPlots(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2, int count) {
    SinusoidSpec best = sinusoid2;
    best.alpha = kBestSecondArgument;
    return sampledPlottable(PlotChoice::TwoSinusoids, sinusoid1, best, count);
}

bool sinusoidPairPlots(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2, int count) {
    return sampledPlottable(PlotChoice::TwoSinusoids, sinusoid1, sinusoid2, count);
}

}  // namespace ondaviva
