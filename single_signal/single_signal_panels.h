#pragma once

#include <array>
#include <span>

#include "graph/angle_panel.h"
#include "graph/plot_scale.h"
#include "graph/readout_panel.h"
#include "model/sinusoid.h"
#include "platform/devices/graphics.h"

namespace ondaviva {

// The nine readout lines of one sinusoid at the sample (time t, value v).
std::array<ReadoutLine, 9> singleReadoutLines(const SinusoidSpec& sinusoid, double t, double v);

// The readout lines of one sinusoid kept from one sample to the next: the
// lines of the sinusoid are put together once, and only the sample's time
// and value are written anew for each sample.
class SingleReadouts {
public:
    explicit SingleReadouts(const SinusoidSpec& sinusoid);
    // The nine lines at the sample (time t, value v), as singleReadoutLines gives them.
    std::span<const ReadoutLine> at(double t, double v);

private:
    static constexpr std::size_t kTimeLine = 0, kValueLine = 1;
    std::array<ReadoutLine, 9> lines_;
};

// The locus of this screen's vector tip: the top of the value range is its radius.
LocusColumns singleSignalLocus(const PlotScale& s, const SinusoidSpec& sinusoid,
                               std::span<const double> times);

// The angle panel and the readout panel of one sinusoid for sample k, both
// cleared and drawn whole, from the locus (singleSignalLocus) and the readout
// lines (singleReadoutLines, or those a SingleReadouts keeps) worked out before.
void drawSamplePanels(Graphics& g, const PlotScale& s, const LocusColumns& locus,
                      std::span<const ReadoutLine> readouts, int k);

}  // namespace ondaviva
