#pragma once

#include <cstdint>

namespace ondaviva {

// How many sinusoids the graph screen shows, as the answer to the entry's
// first question chooses it; None until it is answered.
enum class PlotChoice : std::uint8_t { None, OneSinusoid, TwoSinusoids };

}  // namespace ondaviva
