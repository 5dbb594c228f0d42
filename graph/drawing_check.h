#pragma once

#include <functional>

#include "graph/plot_scale.h"
#include "platform/devices/graphics.h"

namespace ondaviva {

// Whether a drawing keeps every pixel position within 16 bits: each position
// the plot mappings work out while it runs is finite and fits 16 bits, and so
// is every coordinate it hands to the graphics. Nothing is drawn: the calls
// go to a graphics that only looks at their coordinates.
bool drawsWithinSixteenBits(const std::function<void(Graphics&)>& draw);

// The cross cursor and the sample panels at every sample in turn, as a walk
// from the first sample to the last draws them.
void drawEverySample(Graphics& g, const PlotScale& s, const std::function<void(int)>& drawPanels);

// Whether a graph screen can be drawn: its view is made by makeView (its
// scale and stored positions worked out), then, as runGraphScreen would show
// it, its opening picture and its cursor and panels at every sample are
// drawn, all within drawsWithinSixteenBits. A view without samples opens
// nothing, and so is drawable.
template <typename MakeView>
bool screenDrawable(MakeView&& makeView) {
    return drawsWithinSixteenBits([&](Graphics& g) {
        const auto view = makeView();
        if (!view.hasSamples()) return;
        view.open(g);
        drawEverySample(g, view.scale(), [&](int k) { view.drawPanels(g, k); });
    });
}

}  // namespace ondaviva
