#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ondaviva {

// The exponent form: sign or blank, d.ddd, E, exponent sign, two digits;
// width - 6 significant digits (at least 2, at most 11), halves rounded
// upward on the magnitude.
std::string formatReal(double value, int width);

struct ParsedReal {
    double value = 0;
    std::int16_t position = 0;  // 0: accepted; else 1-based position of the fault
};

// Reads a typed number: leading blanks, sign, mantissa, optional exponent
// (decimal, or '$' and hexadecimal digits), nothing after it.
ParsedReal parseReal(std::string_view text);

}  // namespace ondaviva
