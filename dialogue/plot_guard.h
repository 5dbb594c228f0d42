#pragma once

#include "model/plot_choice.h"
#include "model/sample_table.h"
#include "model/sinusoid.h"

namespace ondaviva {

// Whether the graph screen a sample table leads to can be drawn: the screen
// of the plot choice, given the first `count` samples as the main loop gives
// them, is tried on a graphics that draws nothing, and every pixel position
// it works out, through its own mappings and panels, must be finite and fit
// 16 bits. count must lie within 2..kMaxSamples.
bool isPlottable(const SampleTable& table, PlotChoice plotChoice, const SinusoidSpec& sinusoid1,
                 const SinusoidSpec& sinusoid2, int count);

// The checks of the entry, each on the answers known at its question.
// Sinusoid 1 alone (its own window), after its initial argument.
bool sinusoid1Plots(const SinusoidSpec& sinusoid1, int count);
// After the second angular frequency: whether an initial argument of
// sinusoid 2 can still give a drawable pair; it is tried at 90 degrees. If
// sinusoid 2 is the faster one, its first sample is then its full peak, so
// the value range spans at least that peak, and sinusoid 1, the slower, is
// sampled over two whole periods: the pair can always be drawn. If it is
// not the faster, its own samples cover two whole periods, and its initial
// argument moves the value range by a few parts in ten thousand at most.
bool secondFrequencyPlots(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2, int count);
// The finished pair, after the second initial argument.
bool sinusoidPairPlots(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2, int count);

}  // namespace ondaviva
