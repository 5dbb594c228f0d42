#pragma once

#include <string>
#include <string_view>

#include "graph/plot_scale.h"
#include "platform/devices/graphics.h"

namespace ondaviva {

// The cyan panel with its light red frame, the magenta axes and the thin
// graduation lines of both axes, in this order (what is drawn later covers).
void drawTimePanelGrid(Graphics& g, const PlotScale& s);

// The curve of one sinusoid: yellow segments between the stored positions.
void drawCurve(Graphics& g, const PlotScale& s);

// An axis caption: the label, then its scale step, cut to the caption limit.
std::string scaleCaption(std::string_view label, double step);

// Title over the panel, time caption under it, value caption upright at its
// left; white, small font; the text style is horizontal again afterwards.
void drawCaptions(Graphics& g, const PlotScale& s, std::string_view title,
                  std::string_view timeLabel, std::string_view valueLabel);

}  // namespace ondaviva
