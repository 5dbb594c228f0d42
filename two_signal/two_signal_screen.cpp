#include "two_signal/two_signal_screen.h"

#include "graph/cursor_walk.h"
#include "two_signal/two_signal_view.h"

namespace ondaviva {

void showTwoSignalScreen(Platform& platform, const SinusoidSpec& sinusoid1,
                         const SinusoidSpec& sinusoid2, std::vector<double> times,
                         std::vector<double> values1, std::vector<double> values2, int count,
                         std::string title, std::string timeLabel, std::string valueLabel) {
    // Everything is settled before the display switches to graphics.
    const TwoSignalView view(sinusoid1, sinusoid2, std::move(times), std::move(values1),
                             std::move(values2), count, std::move(title), std::move(timeLabel),
                             std::move(valueLabel));
    // Without a single sample there is no cursor position to show.
    if (!view.hasSamples()) return;
    view.open(platform.graphics);
    // The cursor walks along sinusoid 1: the scale's sampleY are its rows.
    runCursorLoop(platform, view.scale(), [&](int k) { view.drawPanels(platform.graphics, k); });
}

}  // namespace ondaviva
