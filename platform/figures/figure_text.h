#pragma once

#include <string>
#include <string_view>

namespace ondaviva {

// Small writers of numbers and text for the figure and CSV files: the same
// value always gives the same characters, in any locale.
void appendInt(std::string& out, long long value);
// Fixed point with at most `decimals` digits after the point, trailing zeros dropped.
void appendFixed(std::string& out, double value, int decimals);
// The shortest form that reads back as the same double ("0.1", "1e-05").
void appendShortest(std::string& out, double value);
// Text in XML character data and attribute values.
void appendXmlEscaped(std::string& out, std::string_view utf8);

}  // namespace ondaviva
