#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graph/plot_scale.h"
#include "model/sinusoid.h"
#include "platform/devices/graphics.h"

namespace ondaviva {

// Column of the angle panel's vertical axis (the value 0 on the plane).
int angleAxisColumn(const PlotScale& s);

// Clears the angle panel and draws its two light grey axes; leaves the thin
// solid line style and the horizontal small font set.
void drawAnglePanelAxes(Graphics& g, const PlotScale& s);

// The columns of a vector tip's dotted locus, one per sample: the projection
// of a vector of the given radius at the phase of each sample (omega * t
// first, then the initial argument added). They stay the same while the
// screen is open, so a screen works them out once.
using LocusColumns = std::array<std::int16_t, kMaxSamples>;
LocusColumns locusColumns(const PlotScale& s, std::span<const double> times,
                          const SinusoidSpec& sinusoid, double radius);

// What one rotating vector shows on the angle panel.
struct VectorTip {
    const LocusColumns& columns;  // of its locus
    const std::array<std::int16_t, kMaxSamples>& rows;  // its rows on the time panel
    int colour;
    int barColumn;  // column of its projection bar
};

// The dotted locus of the tip (one dot per sample, level with the curve),
// the circle at sample k, and the thick projection bar from the row of 0 to
// the row of sample k. Leaves the thick line style set.
void drawVectorTip(Graphics& g, const PlotScale& s, const VectorTip& tip, int k);

}  // namespace ondaviva
