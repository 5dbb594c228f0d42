#pragma once

#include <array>
#include <span>

#include "graph/readout_panel.h"
#include "platform/devices/graphics.h"
#include "two_signal/two_signal_state.h"

namespace ondaviva {

// The thirteen readout lines of both sinusoids at sample k.
std::array<ReadoutLine, 13> twoSignalReadoutLines(const TwoSignalState& st, int k);

// The readout lines of both sinusoids kept from one sample to the next: the
// lines of the sinusoids are put together once, and only the sample's time
// and values are written anew for each sample.
class TwoSignalReadouts {
public:
    explicit TwoSignalReadouts(const TwoSignalState& st);
    // The thirteen lines at sample k, as twoSignalReadoutLines gives them.
    std::span<const ReadoutLine> at(const TwoSignalState& st, int k);

private:
    static constexpr std::size_t kTimeLine = 0, kValueLines = 1;
    std::array<ReadoutLine, 13> lines_;
};

// The angle panel with both vector tips and the readout panel for sample k,
// both cleared and drawn whole, from readout lines worked out before
// (twoSignalReadoutLines, or those a TwoSignalReadouts keeps). Leaves colour 9
// and the thick line style set.
void drawTwoSignalPanels(Graphics& g, const TwoSignalState& st,
                         std::span<const ReadoutLine> readouts, int k);

}  // namespace ondaviva
