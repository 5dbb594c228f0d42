#include "graph/plot_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graph/screen_layout.h"

namespace ondaviva {
namespace {

thread_local PixelRangeWatch* innermostWatch = nullptr;

// Every mapping ends here; results outside 16 bits can only come from values
// far off the plotted range and are held at the 16-bit limits.
std::int16_t toPixel(double x) {
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    // nearest() of x fits 16 bits exactly inside these bounds (halves go away
    // from zero); NaN and the infinities fail the test too.
    if (!(x > lo - 0.5 && x < hi + 0.5)) PixelRangeWatch::noteOutOfRange();
    if (std::isnan(x)) return 0;
    return static_cast<std::int16_t>(nearest(std::clamp(x, lo, hi)));
}

// Evaluated in the written order: subtract, times span, over range, plus origin.
std::int16_t mapLinear(double x, double low, double high, double span, double origin) {
    return toPixel((x - low) * span / (high - low) + origin);
}

}  // namespace

PixelRangeWatch::PixelRangeWatch() : outer_(innermostWatch) {
    innermostWatch = this;
}

PixelRangeWatch::~PixelRangeWatch() {
    innermostWatch = outer_;
}

void PixelRangeWatch::noteOutOfRange() {
    if (innermostWatch != nullptr) ++innermostWatch->outOfRange_;
}

long nearest(double x) {
    return std::lround(x);
}

double niceStep(double low, double high) {
    const double m = std::fabs(high) > std::fabs(low) ? std::fabs(high) : std::fabs(low);
    const double e = std::trunc(std::log(m) / std::log(10.0));
    // The power of ten as the nearest double (exp of a logarithm would come
    // out a bit small, and a multiple of the step that equals a range end
    // would then be drawn as a graduation on the panel's edge).
    double p = std::pow(10.0, e - 1);
    if (m / p > 50) p = 5 * p;
    if (m / p < 5) p = p / 10;
    return p;
}

std::int16_t timeToX(const PlotScale& s, double t) {
    return mapLinear(t, s.timeLow, s.timeHigh, layout::kTimeSpanX, layout::kTimeLeft);
}
std::int16_t valueToY(const PlotScale& s, double v) {
    return mapLinear(v, s.valueLow, s.valueHigh, layout::kTimeSpanY, layout::kTimeBottom);
}
std::int16_t valueToPlaneX(const PlotScale& s, double v) {
    return mapLinear(v, s.valueLow, s.valueHigh, layout::kPlaneSpanX, 0);
}
std::int16_t valueToGaussY(const PlotScale& s, double v) {
    return mapLinear(v, s.valueLow, s.valueHigh, layout::kGaussSpanY, layout::kGaussBottom);
}

void settleTimeRange(PlotScale& s, double t0, double tN) {
    if (t0 == 0 && tN == 0) {
        s.timeLow = -1;
        s.timeHigh = 1;
        return;
    }
    s.timeLow = t0 < 0 ? t0 : -(tN - t0) / 50;
    s.timeHigh = tN > 0 ? tN : (tN - t0) / 10;
}

ValueExtremes extremesOf(std::span<const double> values) {
    ValueExtremes e;
    if (values.empty()) return e;
    e.low = e.high = values[0];
    for (double v : values.subspan(1)) {
        if (v < e.low) e.low = v;
        if (v > e.high) e.high = v;
    }
    return e;
}

void settleValueRange(PlotScale& s, ValueExtremes e) {
    double low = e.low, high = e.high;
    if (low == 0 && high == 0) {
        low = -1;
        high = 1;
    }
    if (low >= 0) low = -(high - low) / 10;
    if (high <= 0) high = (high - low) / 10;
    s.valueLow = low;
    s.valueHigh = high;
}

std::array<std::int16_t, kMaxSamples> rowsOf(const PlotScale& s, std::span<const double> values) {
    std::array<std::int16_t, kMaxSamples> rows{};
    const std::size_t n = std::min(values.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) rows[i] = valueToY(s, values[i]);
    return rows;
}

PlotScale makePlotScale(std::span<const double> times, std::span<const double> values,
                        ValueExtremes extremes) {
    PlotScale s;
    s.count = static_cast<int>(std::min({values.size(), times.size(), s.sampleX.size()}));
    if (s.count > 0) settleTimeRange(s, times[0], times[s.count - 1]);
    settleValueRange(s, extremes);
    s.timeZeroX = timeToX(s, 0);
    s.valueZeroY = valueToY(s, 0);
    for (int i = 0; i < s.count; ++i) s.sampleX[i] = timeToX(s, times[i]);
    s.sampleY = rowsOf(s, values.first(s.count));
    s.valueStep = niceStep(s.valueLow, s.valueHigh);
    s.timeStep = niceStep(s.timeLow, s.timeHigh);
    return s;
}

}  // namespace ondaviva
