#pragma once

#include "graph/screen_inputs.h"
#include "model/sinusoid.h"
#include "platform/devices/platform.h"

namespace ondaviva {

// The graph screen of two sinusoids on one value scale; the cross cursor
// walks along sinusoid 1. Same entry rules as showSingleSignalScreen.
void showTwoSignalScreen(Platform& platform, const SinusoidSpec& sinusoid1,
                         const SinusoidSpec& sinusoid2, TwoSignalSamples samples,
                         GraphCaptions captions);

}  // namespace ondaviva
