#pragma once

#include <string>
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
// A part of the screen a figure names: a panel (its box of surface
// pixels, corners inclusive) and the curve drawn in a colour on a panel.
struct ShownPanel {
    std::string name;
    int left = 0, top = 0, right = -1, bottom = -1;
};
struct ShownCurve {
    std::string name;
    int colour = 0;
    std::string panel;
};
struct ShownSamples {
    std::vector<ShownSinusoid> sinusoids;  // one or two
    std::vector<double> t;
    std::vector<std::vector<double>> y;  // one row of samples per sinusoid
    std::vector<ShownPanel> panels;      // which do not overlap
    std::vector<ShownCurve> curves;
};

}  // namespace ondaviva
