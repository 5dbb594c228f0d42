#pragma once

#include <string_view>

#include "model/plot_choice.h"
#include "model/sample_table.h"
#include "model/sinusoid.h"

namespace ondaviva {

// The sampling behind buildSampleTable, on explicit inputs, so the entry can
// try a table before it accepts an answer. sinusoid2 is read only for PlotChoice::TwoSinusoids;
// y2 is left as it was otherwise. count is limited to the table's capacity.
void sampleSinusoids(SampleTable& table, PlotChoice plotChoice, const SinusoidSpec& sinusoid1,
                     const SinusoidSpec& sinusoid2, int count);

}  // namespace ondaviva
