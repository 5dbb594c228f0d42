#pragma once

#include "graph/screen_inputs.h"
#include "model/sinusoid.h"
#include "platform/devices/platform.h"

namespace ondaviva {

// The graph screen of one sinusoid. Works on its own copies of the samples
// and captions; returns on Esc with the display back in text mode. count is
// held to the samples the arrays really hold (at most 201); with none the
// screen does not open.
void showSingleSignalScreen(Platform& platform, const SinusoidSpec& sinusoid1,
                            SingleSignalSamples samples, GraphCaptions captions);

}  // namespace ondaviva
