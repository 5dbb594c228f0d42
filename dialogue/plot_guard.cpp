// Whether the sampled sinusoids can be drawn with finite, 16-bit pixel
// positions; the entry refuses answers that would give a table failing this.
#include "dialogue/plot_guard.h"

#include "model/sampling.h"
#include "single_signal/single_signal_view.h"
#include "two_signal/two_signal_view.h"

namespace ondaviva {

namespace {

constexpr double kBestSecondArgument = 90;  // degrees: y2[0] is then the peak itself

bool sampledPlottable(PlotChoice plotChoice, const SinusoidSpec& s1, const SinusoidSpec& s2,
                      int count) {
    if (count < 2 || count > kMaxSamples) return false;
    SampleTable table;
    sampleSinusoids(table, plotChoice, s1, s2, count);
    return isPlottable(table, plotChoice, s1, s2, count);
}

}  // namespace

bool isPlottable(const SampleTable& table, PlotChoice plotChoice, const SinusoidSpec& sinusoid1,
                 const SinusoidSpec& sinusoid2, int count) {
    if (count < 2 || count > kMaxSamples) return false;
    switch (plotChoice) {
        case PlotChoice::OneSinusoid:
            return singleSignalScreenDrawable(
                sinusoid1, {firstSamples(table.t, count), firstSamples(table.y1, count), count});
        case PlotChoice::TwoSinusoids:
            return twoSignalScreenDrawable(
                sinusoid1, sinusoid2,
                {firstSamples(table.t, count), firstSamples(table.y1, count),
                 firstSamples(table.y2, count), count});
        case PlotChoice::None:
            break;
    }
    return false;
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
