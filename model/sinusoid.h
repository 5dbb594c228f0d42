#pragma once

namespace ondaviva {

// One sinusoid y(t) = peak * sin(omega * t + alpha).
struct SinusoidSpec {
    double peak = 0;   // Ym, > 0 after entry
    double omega = 0;  // rad/s, > 0 after entry
    double alpha = 0;  // degrees, as typed (not reduced to one turn)
};

}  // namespace ondaviva
