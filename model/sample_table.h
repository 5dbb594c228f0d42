#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

// The first `count` entries of a sample array (count held to 0..kMaxSamples),
// as a graph screen is given its own copy of them.
std::vector<double> firstSamples(const std::array<double, kMaxSamples>& samples, int count);

struct ProgramState;

// Samples sinusoid1 (and sinusoid2 for PlotChoice::TwoSinusoids) at sampleCount instants over two
// periods of the slower sinusoid, starting at t = 0.
void buildSampleTable(ProgramState& state);

}  // namespace ondaviva
