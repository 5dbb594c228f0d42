#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/sample_table.h"

namespace ondaviva {

// The ranges, graduation steps and stored pixel positions of one open graph
// screen. Settled once, before the surface is opened, and read-only after.
struct PlotScale {
    double timeLow = -1, timeHigh = 1;
    double valueLow = -1, valueHigh = 1;
    double timeStep = 0.1, valueStep = 0.1;
    std::int16_t timeZeroX = 0;
    std::int16_t valueZeroY = 0;
    int count = 0;  // samples in use, 1 .. kMaxSamples
    std::array<std::int16_t, kMaxSamples> sampleX{};
    std::array<std::int16_t, kMaxSamples> sampleY{};
};

// Smallest and largest of a set of plotted values, before widening.
struct ValueExtremes {
    double low = 0, high = 0;
};

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
long nearest(double x);
// The graduation step of a range: between 5 and 50 steps from 0 to the
// larger end, 1, 2 or 5 times a power of ten.
double niceStep(double low, double high);

// Pixel mappings of the time panel, the angle panel and the Gauss panel.
// A position that is not finite or lies outside 16 bits is held at 0 or at
// the 16-bit limits; a PixelRangeWatch counts such positions.
std::int16_t timeToX(const PlotScale& s, double t);
std::int16_t valueToY(const PlotScale& s, double v);
std::int16_t valueToPlaneX(const PlotScale& s, double v);
std::int16_t valueToGaussY(const PlotScale& s, double v);

// Counts, while it lives, the positions the four mappings work out that are
// not finite or do not fit 16 bits: those are not drawn where they belong.
// Trying a screen's drawing under one tells whether it can be drawn.
// Watches nest; each counts what happens while it is the innermost one.
class PixelRangeWatch {
public:
    PixelRangeWatch();
    ~PixelRangeWatch();
    PixelRangeWatch(const PixelRangeWatch&) = delete;
    PixelRangeWatch& operator=(const PixelRangeWatch&) = delete;

    int outOfRange() const { return outOfRange_; }
    // Called by the mappings for each position they cannot give as it is.
    static void noteOutOfRange();

private:
    PixelRangeWatch* outer_;
    int outOfRange_ = 0;
};

// The plotted time range from the first and last sample time.
void settleTimeRange(PlotScale& s, double firstTime, double lastTime);
// The plotted value range: the extremes, widened so that 0 lies inside.
void settleValueRange(PlotScale& s, ValueExtremes extremes);
ValueExtremes extremesOf(std::span<const double> values);

// The whole scale of a screen from its samples (count = values.size(),
// times at least as long). `extremes` feeds the value range, so that a
// screen of two sinusoids can put both on one scale.
PlotScale makePlotScale(std::span<const double> times, std::span<const double> values,
                        ValueExtremes extremes);

// Rows of a set of values on the time panel, one per sample.
std::array<std::int16_t, kMaxSamples> rowsOf(const PlotScale& s, std::span<const double> values);

// Calls f(g) for each graduated value of a range: the nonzero multiples of
// step strictly inside (low, high), positive side upward first, then the
// negative side downward.
template <class F>
void forEachGraduation(double low, double high, double step, F&& f) {
    // Never more than about 50 multiples per side; the cap only guards
    // against a step that is not a real number.
    constexpr int kMaxMultiples = 1000;
    for (int k = 1; k <= kMaxMultiples && k * step <= high; ++k)
        if (k * step < high) f(k * step);
    for (int k = -1; k >= -kMaxMultiples && k * step >= low; --k)
        if (k * step > low) f(k * step);
}

}  // namespace ondaviva
