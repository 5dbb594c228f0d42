#pragma once

#include <cstdint>
#include <string>

#include "model/sample_table.h"
#include "model/sinusoid.h"

namespace ondaviva {

// The values the passes of the main loop share; owned by runProgram. It lives
// beside the model because buildSampleTable reads and fills it.
struct ProgramState {
    SinusoidSpec Sinusoid1;
    SinusoidSpec Sinusoid2;  // written only when two sinusoids are chosen
    std::string PlotChoice;  // "1a" or "2a" after entry; empty at start-up
    std::int16_t SampleCount = 0;
    SampleTable sampleTable;
};

}  // namespace ondaviva
