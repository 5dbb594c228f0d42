#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/devices/shown_samples.h"

namespace ondaviva {

// Small writers of numbers and text for the figure and CSV files: the same
// value always gives the same characters, in any locale.
void appendInt(std::string& out, long long value);
// Fixed point with at most `decimals` digits after the point, trailing zeros dropped.
void appendFixed(std::string& out, double value, int decimals);
// The fewest significant digits that read back as the same double, as
// plain decimals from 1e-05 up to below 1e+16 ("0.1", "0.0002", "314.16",
// "201"), else with a power of ten ("1e-06", "2.5e+20"). Every build
// writes the same characters.
void appendShortest(std::string& out, double value);
// A sinusoid as its formula, "y1(t) = 10·sin(314.16·t + 30°)" (with
// decimalComma "314,16"), its numbers in the shortest form.
std::string sinusoidFormula(std::string_view name, const ShownSinusoid& s, bool decimalComma = false);
// The same with its numbers written by number (the magnitude of a negative
// initial phase after its "−").
std::string sinusoidFormulaWith(std::string_view name, const ShownSinusoid& s,
                                const std::function<std::string(double)>& number);
// Text in XML character data and attribute values.
void appendXmlEscaped(std::string& out, std::string_view utf8);

}  // namespace ondaviva
