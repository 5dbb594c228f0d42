#pragma once

#include <string>

#include "platform/devices/shown_samples.h"

namespace ondaviva {

// The samples a graph screen shows as CSV (RFC 4180: CRLF line ends, UTF-8):
// a header naming each column with its unit, then one row per sample: its
// index from 0, t in seconds, y1 (and y2 for two sinusoids), every value
// in the shortest form that reads back as the same double. With
// decimalComma, for spreadsheets that read ',' as the decimal separator:
// ';' between the fields and ',' in the numbers.
std::string sampleCsv(const ShownSamples& samples, bool decimalComma);

}  // namespace ondaviva
