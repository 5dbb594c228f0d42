#pragma once

#include "graph/cursor_walk.h"
#include "platform/devices/platform.h"

namespace ondaviva {

// The life of a graph screen, the same for one or two sinusoids: the view
// (samples, scale, captions) is settled before the display switches to
// graphics; without a single sample there is no cursor position to show, so
// the screen does not open; else it opens, the cross cursor walks until Esc
// and the display is back in text mode. A change of language meanwhile
// draws it again whole in the new language.
template <typename View>
void runGraphScreen(Platform& platform, const View& view) {
    if (!view.hasSamples()) return;
    view.open(platform.graphics);
    runCursorLoop(
        platform, view.scale(), [&](int k) { view.drawPanels(platform.graphics, k); },
        [&] {
            view.relabel();
            view.open(platform.graphics);
        });
}

}  // namespace ondaviva
