#pragma once

#include <array>

#include "graph1/readout_panel.h"
#include "graph2/two_signal_state.h"
#include "platform/graphics.h"

namespace ondaviva {

// The thirteen readout lines of both sinusoids at sample k.
std::array<ReadoutLine, 13> twoSignalReadoutLines(const TwoSignalState& st, int k);

// The angle panel with both vector tips and the readout panel for sample k,
// both cleared and drawn whole. Leaves colour 9 and the thick line style set.
void drawTwoSignalPanels(Graphics& g, const TwoSignalState& st, int k);

}  // namespace ondaviva
