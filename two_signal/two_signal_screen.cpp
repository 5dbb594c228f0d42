#include "two_signal/two_signal_screen.h"

#include "graph/graph_screen.h"
#include "two_signal/two_signal_view.h"

namespace ondaviva {

// The cursor walks along sinusoid 1: the scale's sampleY are its rows.
void showTwoSignalScreen(Platform& platform, const SinusoidSpec& sinusoid1,
                         const SinusoidSpec& sinusoid2, TwoSignalSamples samples,
                         GraphCaptions captions) {
    runGraphScreen(platform,
                   TwoSignalView(sinusoid1, sinusoid2, std::move(samples), std::move(captions)));
}

}  // namespace ondaviva
