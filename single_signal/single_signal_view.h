#pragma once

#include <string>
#include <vector>

#include "graph/angle_panel.h"
#include "graph/plot_scale.h"
#include "graph/screen_inputs.h"
#include "model/sinusoid.h"
#include "platform/devices/graphics.h"
#include "platform/text/language.h"
#include "single_signal/single_signal_panels.h"

namespace ondaviva {

// The drawing of the single-signal screen, without its key loop: the screen's
// own copies of samples and captions, the scale settled from them, the
// opening picture and the panels of one sample.
class SingleSignalView {
public:
    SingleSignalView(const SinusoidSpec& sinusoid, SingleSignalSamples samples,
                     GraphCaptions captions);

    bool hasSamples() const { return scale_.count > 0; }
    const PlotScale& scale() const { return scale_; }

    // Graphics on, then the time panel with its curve and captions, then the
    // Gauss panel.
    void open(Graphics& g) const;
    // The angle and readout panels for sample k.
    void drawPanels(Graphics& g, int k) const;
    // The captions and readout headings again in the language now in use.
    void relabel() const;

private:
    SinusoidSpec sinusoid_;
    std::vector<double> times_, values_;
    // Written again when the language changes (relabel).
    mutable std::string title_, timeLabel_, valueLabel_;
    mutable const Catalogue* shownIn_ = currentCatalogue();
    PlotScale scale_;
    LocusColumns locus_;
    // The readout lines, of which each sample rewrites only its own two.
    mutable SingleReadouts readouts_;
};

// Whether the screen of these samples can be drawn: its opening picture and
// its cursor and panels at every sample, with every pixel position finite and
// within 16 bits (screenDrawable).
bool singleSignalScreenDrawable(const SinusoidSpec& sinusoid, SingleSignalSamples samples);

}  // namespace ondaviva
