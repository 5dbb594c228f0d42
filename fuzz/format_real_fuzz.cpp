// Fuzz target for the exponent form: every real and width yields a text
// without a crash. For a real whose exponent fits two digits the text has its
// exact shape (padding, sign or blank, d.dd..., E, exponent sign, two digits)
// and reads back as the real rounded to its significant digits.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/numeric_text.h"

namespace {

[[noreturn]] void violation(double v, int width, const std::string& text, const char* what) {
    std::fprintf(stderr, "formatReal property violated: %s\n  value %.17g, width %d, text \"%s\"\n", what, v,
                 width, text.c_str());
    std::abort();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void check(double v, int width) {
    const std::string text = ondaviva::formatReal(v, width);
    if (text.empty()) violation(v, width, text, "empty text");
    const double magnitude = std::fabs(v);
    if (!std::isfinite(v) || (v != 0 && (magnitude < 1e-98 || magnitude > 1e98))) return;
    if (v == 0 && std::signbit(v)) return;  // negative zero: either sign character

    const int n = std::clamp(width - 6, 2, 11);
    const std::size_t length = static_cast<std::size_t>(std::max(n + 6, width));
    if (text.size() != length) violation(v, width, text, "wrong length");
    const std::size_t pad = length - static_cast<std::size_t>(n + 6);
    const std::string body = text.substr(pad);
    if (text.find_first_not_of(' ') < pad) violation(v, width, text, "padding is not blanks");
    if (body[0] != (v < 0 ? '-' : ' ')) violation(v, width, text, "wrong sign character");
    if (!isDigit(body[1]) || (v != 0 && body[1] == '0')) violation(v, width, text, "first digit not 1 to 9");
    if (body[2] != '.') violation(v, width, text, "no point after the first digit");
    for (int i = 0; i < n - 1; ++i)
        if (!isDigit(body[3 + i])) violation(v, width, text, "not a digit after the point");
    const std::size_t e = 2 + static_cast<std::size_t>(n);
    if (body[e] != 'E' || (body[e + 1] != '+' && body[e + 1] != '-') || !isDigit(body[e + 2]) ||
        !isDigit(body[e + 3]))
        violation(v, width, text, "malformed exponent");
    if (body[e + 1] == '-' && body[e + 2] == '0' && body[e + 3] == '0') violation(v, width, text, "exponent -00");

    // Within half a unit of the last shown digit (the rounding's own slack).
    const double shown = std::strtod(body.c_str(), nullptr);
    const int exponent = std::atoi(body.c_str() + e + 1);
    const double halfUnit = 0.5 * std::pow(10.0, exponent - (n - 1));
    if (std::fabs(shown - v) > halfUnit * (1 + 1e-9) + std::fabs(v) * 1e-15)
        violation(v, width, text, "the text is not the value rounded to its digits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[9] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    double v;
    std::memcpy(&v, bytes, sizeof v);
    check(v, bytes[8] % 24);
    return 0;
}
