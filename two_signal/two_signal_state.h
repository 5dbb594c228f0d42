#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "graph/angle_panel.h"
#include "graph/plot_scale.h"
#include "graph/screen_inputs.h"
#include "model/sinusoid.h"

namespace ondaviva {

// What the two-signal screen owns while it is open: its copies of both
// sinusoids and their samples, the scale shared by both (sampleY holds the
// rows of sinusoid 1) and the rows of sinusoid 2.
struct TwoSignalState {
    SinusoidSpec sinusoid1, sinusoid2;
    std::vector<double> times, values1, values2;
    PlotScale scale;
    std::array<std::int16_t, kMaxSamples> sampleY2{};
    // The loci of both vector tips, each with its own peak as radius.
    LocusColumns locus1{}, locus2{};
};

// Smallest and largest of both sets of samples together, compared sample by
// sample, first y1[i] and then y2[i].
ValueExtremes jointExtremes(std::span<const double> values1, std::span<const double> values2);

// Copies and scale: count is held to what the arrays hold, one value range
// covers both sinusoids, and the rows of both are stored.
TwoSignalState makeTwoSignalState(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2,
                                  TwoSignalSamples samples);

}  // namespace ondaviva
