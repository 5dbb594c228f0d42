#include "single_signal/single_signal_screen.h"

#include "graph/graph_screen.h"
#include "single_signal/single_signal_view.h"

namespace ondaviva {

void showSingleSignalScreen(Platform& platform, const SinusoidSpec& sinusoid1,
                            SingleSignalSamples samples, GraphCaptions captions) {
    runGraphScreen(platform, SingleSignalView(sinusoid1, std::move(samples), std::move(captions)));
}

}  // namespace ondaviva
