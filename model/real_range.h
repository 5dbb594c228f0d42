#pragma once

// The range of reals the program accepts from the keyboard: typed numbers
// beyond it are refused, smaller nonzero magnitudes read as zero.
namespace ondaviva {

// Largest magnitude, 1.7014118346E+38, as its significant digits and the
// decimal exponent of the first one (exact, for comparing typed digits).
inline constexpr const char* kLargestRealDigits = "17014118346";
inline constexpr int kLargestRealExponent = 38;
inline constexpr double kLargestReal = 1.7014118346e38;

// Smallest nonzero magnitude, 2^-128 (about 2.9387358771E-39).
inline constexpr double kSmallestReal = 0x1p-128;

}  // namespace ondaviva
