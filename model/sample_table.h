#pragma once

#include <array>
#include <cstdint>

#include "model/sinusoid.h"

namespace ondaviva {

constexpr int kMaxSamples = 201;

struct SampleTable {
    double windowStart = 0;
    double windowEnd = 0;
    double sampleStep = 0;
    std::array<double, kMaxSamples> t{};
    std::array<double, kMaxSamples> y1{};
    std::array<double, kMaxSamples> y2{};  // written only for two sinusoids
};

struct ProgramState;

// Samples sinusoid1 (and sinusoid2 for PlotChoice::TwoSinusoids) at sampleCount instants over two
// periods of the slower sinusoid, starting at t = 0.
void buildSampleTable(ProgramState& state);

}  // namespace ondaviva
