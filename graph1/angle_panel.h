#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graph1/plot_scale.h"
#include "model/sinusoid.h"
#include "platform/graphics.h"

namespace ondaviva {

// Column of the angle panel's vertical axis (the value 0 on the plane).
int angleAxisColumn(const PlotScale& s);

// Clears the angle panel and draws its two light grey axes; leaves the thin
// solid line style and the horizontal small font set.
void drawAnglePanelAxes(Graphics& g, const PlotScale& s);

// What one rotating vector shows on the angle panel.
struct VectorTip {
    const SinusoidSpec& sinusoid;  // omega and alpha give the phase of each sample
    double radius;                 // value drawn as the circle's radius
    const std::array<std::int16_t, kMaxSamples>& rows;  // its rows on the time panel
    int colour;
    int barColumn;  // column of its projection bar
};

// The dotted locus of the tip (one dot per sample, level with the curve),
// the circle at sample k, and the thick projection bar from the row of 0 to
// the row of sample k. Leaves the thick line style set.
void drawVectorTip(Graphics& g, const PlotScale& s, std::span<const double> times,
                   const VectorTip& tip, int k);

}  // namespace ondaviva
