#pragma once

#include <string_view>

#include "model/plot_choice.h"
#include "model/sample_table.h"
#include "model/sinusoid.h"

namespace ondaviva {

// A graph screen maps every value it draws, the peaks included (vectors,
// traces, the arc's arrowhead), through the plotted value span, which is at
// least the largest sample magnitude. A peak far beyond what the samples
// reach (the samples of an aliased or phase-locked sinusoid can all lie near
// zero) would send those pixels past any 16-bit coordinate; so every peak
// must be within this factor of the largest sample magnitude.
inline constexpr double kPeakToSampleReach = 100;

// What every table handed to a graph screen satisfies: count within
// 2..kMaxSamples; t[0] = 0, all t finite and strictly increasing; all plotted
// values finite and not all zero; every shown peak at most
// kPeakToSampleReach times the largest plotted magnitude; the last time and
// that magnitude leave room for the pixel mappings' products.
bool isPlottable(const SampleTable& table, PlotChoice plotChoice,
                 const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2, int count);

// The checks of the entry, each on the answers known at its question.
// Sinusoid 1 alone (its own window), after its initial argument.
bool sinusoid1Plots(const SinusoidSpec& sinusoid1, int count);
// After the second angular frequency: whether some initial argument of
// sinusoid 2 can still give a plottable pair. 90 degrees can, if any can: its
// first sample is the full peak, the most a sample of sinusoid 2 reaches.
bool secondFrequencyPlots(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2, int count);
// The finished pair, after the second initial argument.
bool sinusoidPairPlots(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2, int count);

}  // namespace ondaviva
