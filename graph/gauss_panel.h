#pragma once

#include <string_view>

#include "graph/plot_scale.h"
#include "model/sinusoid.h"
#include "platform/devices/graphics.h"

namespace ondaviva {

// The Gauss plane: both axes with arrowheads, the rotation arc, its
// arrowhead at 0.75 * arrowValue on both axes, and the labels; omegaLabel
// (CP437) names the angular frequency at the arrowhead.
void drawGaussPlane(Graphics& g, const PlotScale& s, double arrowValue,
                    std::string_view omegaLabel);

// The initial vector of one sinusoid, peak / 1.2 long, thick, in its colour.
void drawGaussVector(Graphics& g, const PlotScale& s, const SinusoidSpec& sinusoid, int colour);

}  // namespace ondaviva
