#pragma once

#include <string>
#include <vector>

namespace ondaviva {

// What the dialogue hands a graph screen besides the sinusoids: the screen
// works on its own copies. count is held to the samples the arrays really
// hold (at most 201); with none the screen does not open.

// The three captions of a graph screen, as CP437 texts.
struct GraphCaptions {
    std::string title;
    std::string timeAxis;
    std::string valueAxis;
};

// The instants and values of one sinusoid.
struct SingleSignalSamples {
    std::vector<double> times;
    std::vector<double> values;
    int count = 0;
};

// The instants and the values of both sinusoids at each of them.
struct TwoSignalSamples {
    std::vector<double> times;
    std::vector<double> values1;
    std::vector<double> values2;
    int count = 0;
};

}  // namespace ondaviva
