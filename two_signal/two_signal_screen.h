#pragma once

#include <string>
#include <vector>

#include "model/sinusoid.h"
#include "platform/devices/platform.h"

namespace ondaviva {

// The graph screen of two sinusoids on one value scale; the cross cursor
// walks along sinusoid 1. Same entry rules as showSingleSignalScreen.
void showTwoSignalScreen(Platform& platform, const SinusoidSpec& sinusoid1,
                         const SinusoidSpec& sinusoid2, std::vector<double> times,
                         std::vector<double> values1, std::vector<double> values2, int count,
                         std::string title, std::string timeLabel, std::string valueLabel);

}  // namespace ondaviva
