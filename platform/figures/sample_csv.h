#pragma once

#include <string>

#include "platform/devices/shown_samples.h"

namespace ondaviva {

// The samples a graph screen shows as CSV (RFC 4180: CRLF line ends, UTF-8):
// a header naming each column with its unit (each sinusoid's with its
// formula, "y1 [unità di Ym1]: y1(t) = 5·sin(100·t + 0°)"), then one row
// per sample: its index from 0, t in seconds, y1 (and y2 for two
// sinusoids), every value in the shortest form that reads back as the same
// double. With decimalComma, for spreadsheets that read ',' as the decimal
// separator: ';' between the fields and ',' in the numbers. With
// byteOrderMark, the file starts with one (EF BB BF), so that a spreadsheet
// that would take it for a code page reads it as UTF-8.
std::string sampleCsv(const ShownSamples& samples, bool decimalComma, bool byteOrderMark = false);

}  // namespace ondaviva
