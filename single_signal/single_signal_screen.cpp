#include "single_signal/single_signal_screen.h"

#include "graph/cursor_walk.h"
#include "single_signal/single_signal_view.h"

namespace ondaviva {

void showSingleSignalScreen(Platform& platform, const SinusoidSpec& sinusoid1,
                            std::vector<double> times, std::vector<double> values, int count,
                            std::string title, std::string timeLabel, std::string valueLabel) {
    // Everything is settled before the display switches to graphics.
    const SingleSignalView view(sinusoid1, std::move(times), std::move(values), count,
                                std::move(title), std::move(timeLabel), std::move(valueLabel));
    // Without a single sample there is no cursor position to show.
    if (!view.hasSamples()) return;
    view.open(platform.graphics);
    runCursorLoop(platform, view.scale(), [&](int k) { view.drawPanels(platform.graphics, k); });
}

}  // namespace ondaviva
