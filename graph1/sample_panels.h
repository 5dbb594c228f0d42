#pragma once

#include <array>
#include <span>

#include "graph1/angle_panel.h"
#include "graph1/plot_scale.h"
#include "graph1/readout_panel.h"
#include "model/sinusoid.h"
#include "platform/graphics.h"

namespace ondaviva {

// The nine readout lines of one sinusoid at the sample (time t, value v).
std::array<ReadoutLine, 9> singleReadoutLines(const SinusoidSpec& sinusoid, double t, double v);

// The locus of this screen's vector tip: the top of the value range is its radius.
LocusColumns singleSignalLocus(const PlotScale& s, const SinusoidSpec& sinusoid,
                               std::span<const double> times);

// The angle panel and the readout panel of one sinusoid for sample k, both
// cleared and drawn whole; with the locus worked out before, or here.
void drawSamplePanels(Graphics& g, const PlotScale& s, const SinusoidSpec& sinusoid,
                      const LocusColumns& locus, std::span<const double> times,
                      std::span<const double> values, int k);
void drawSamplePanels(Graphics& g, const PlotScale& s, const SinusoidSpec& sinusoid,
                      std::span<const double> times, std::span<const double> values, int k);

}  // namespace ondaviva
