#pragma once

#include <vector>

namespace ondaviva {

// What a graph screen shows, for what is written beside its picture (the
// figures' descriptions, the samples' CSV): its sinusoids
// y(t) = peak * sin(omega * t + alpha degrees) and the samples it plots,
// y[k][i] of sinusoid k at instant t[i].
struct ShownSinusoid {
    double peak = 0;
    double omega = 0;
    double alpha = 0;
};
struct ShownSamples {
    std::vector<ShownSinusoid> sinusoids;  // one or two
    std::vector<double> t;
    std::vector<std::vector<double>> y;  // one row of samples per sinusoid
};

}  // namespace ondaviva
