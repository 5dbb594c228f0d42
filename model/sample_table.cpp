// The sample table: two periods of the slower sinusoid in sampleCount - 1
// equal steps from t = 0. The operations keep the written order (it decides
// the last bits of the results).
#include "model/sample_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/program_state.h"
#include "model/sampling.h"

namespace ondaviva {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double sampleValue(const SinusoidSpec& s, double t) {
    return std::sin(s.omega * t + (s.alpha * std::numbers::pi) / 180) * s.peak;
}

}  // namespace

void sampleSinusoids(SampleTable& table, PlotChoice plotChoice, const SinusoidSpec& sinusoid1,
                     const SinusoidSpec& sinusoid2, int count) {
    const bool two = plotChoice == PlotChoice::TwoSinusoids;
    table.windowStart = 0;
    const double period1 = kTwoPi / sinusoid1.omega;
    const double period2 = two ? kTwoPi / sinusoid2.omega : 0;
    if (plotChoice == PlotChoice::OneSinusoid) table.windowEnd = 2 * period1;
    if (two) table.windowEnd = period1 >= period2 ? 2 * period1 : 2 * period2;
    table.sampleStep = (table.windowEnd - table.windowStart) / static_cast<double>(count - 1);

    // The arrays hold kMaxSamples entries; a larger count must not run past them.
    const int n = std::clamp(count, 0, kMaxSamples);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        table.t[k] = i * table.sampleStep + table.windowStart;
        table.y1[k] = sampleValue(sinusoid1, table.t[k]);
        if (two) table.y2[k] = sampleValue(sinusoid2, table.t[k]);
    }
}

std::vector<double> firstSamples(const std::array<double, kMaxSamples>& samples, int count) {
    const int n = std::clamp(count, 0, kMaxSamples);
    return std::vector<double>(samples.begin(), samples.begin() + n);
}

void buildSampleTable(ProgramState& state) {
    sampleSinusoids(state.sampleTable, state.plotChoice, state.sinusoid1, state.sinusoid2,
                    state.sampleCount);
}

}  // namespace ondaviva
