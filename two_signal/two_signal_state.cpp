#include "two_signal/two_signal_state.h"

#include <algorithm>

#include "graph/screen_copy.h"

namespace ondaviva {

ValueExtremes jointExtremes(std::span<const double> values1, std::span<const double> values2) {
    ValueExtremes e;
    const std::size_t n = std::min(values1.size(), values2.size());
    if (n == 0) return e;
    e.low = e.high = values1[0];
    auto take = [&e](double v) {
        if (v < e.low) e.low = v;
        if (v > e.high) e.high = v;
    };
    for (std::size_t i = 0; i < n; ++i) {
        take(values1[i]);
        take(values2[i]);
    }
    return e;
}

TwoSignalState makeTwoSignalState(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2,
                                  TwoSignalSamples samples) {
    TwoSignalState st{sinusoid1,
                      sinusoid2,
                      std::move(samples.times),
                      std::move(samples.values1),
                      std::move(samples.values2),
                      {},
                      {}};
    const int n = usableCount(samples.count, {st.times.size(), st.values1.size(), st.values2.size()});
    st.times.resize(n);
    st.values1.resize(n);
    st.values2.resize(n);
    st.scale = makePlotScale(st.times, st.values1, jointExtremes(st.values1, st.values2));
    st.sampleY2 = rowsOf(st.scale, st.values2);
    st.locus1 = locusColumns(st.scale, st.times, st.sinusoid1, st.sinusoid1.peak);
    st.locus2 = locusColumns(st.scale, st.times, st.sinusoid2, st.sinusoid2.peak);
    return st;
}

}  // namespace ondaviva
