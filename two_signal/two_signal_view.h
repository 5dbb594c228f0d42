#pragma once

#include <string>
#include <vector>

#include "platform/devices/graphics.h"
#include "platform/text/language.h"
#include "two_signal/two_signal_panels.h"
#include "two_signal/two_signal_state.h"

namespace ondaviva {

// The drawing of the two-signal screen, without its key loop.
class TwoSignalView {
public:
    TwoSignalView(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2,
                  TwoSignalSamples samples, GraphCaptions captions);

    bool hasSamples() const { return state_.scale.count > 0; }
    const PlotScale& scale() const { return state_.scale; }
    const TwoSignalState& state() const { return state_; }

    // Graphics on, the time panel with both curves and the captions, then the
    // Gauss panel with both initial vectors.
    void open(Graphics& g) const;
    void drawPanels(Graphics& g, int k) const;
    // The captions and readout headings again in the language now in use.
    void relabel() const;

private:
    TwoSignalState state_;
    // Written again when the language changes (relabel).
    mutable std::string title_, timeLabel_, valueLabel_;
    mutable const Catalogue* shownIn_ = currentCatalogue();
    // The readout lines, of which each sample rewrites only its own three.
    mutable TwoSignalReadouts readouts_;
};

// Whether the screen of these samples can be drawn: its opening picture and
// its cursor and panels at every sample, with every pixel position finite and
// within 16 bits (screenDrawable).
bool twoSignalScreenDrawable(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2,
                             TwoSignalSamples samples);

}  // namespace ondaviva
