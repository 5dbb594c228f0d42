#pragma once

#include <cstdint>
#include "model/plot_choice.h"
#include "model/sample_table.h"
#include "model/sinusoid.h"

namespace ondaviva {

// The values the passes of the main loop share; owned by runProgram. It lives
// beside the model because buildSampleTable reads and fills it.
struct ProgramState {
    SinusoidSpec sinusoid1;
    SinusoidSpec sinusoid2;  // written only when two sinusoids are chosen
    PlotChoice plotChoice = PlotChoice::None;  // set by the entry's first answer
    std::int16_t sampleCount = 0;
    SampleTable sampleTable;
};

}  // namespace ondaviva
