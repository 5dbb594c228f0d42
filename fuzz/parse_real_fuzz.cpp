// Fuzz target for the reading of typed numbers. Every byte string must be
// read without a crash, and the result must keep the reader's promise: either
// position 0 with a finite value inside the range of the program's reals, or
// a rejection position between 1 and length + 1 with the value 0.
//
// Besides that promise the target checks the result against a plain syntax
// scan of the same text (the reading rule without its limits), so that a
// garbage text is never accepted, a well-formed moderate number is never
// refused, and a syntax fault is reported at its own position.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_report.h"
#include "model/numeric_text.h"

namespace {

using ondaviva::parseReal;
using ondaviva::ParsedReal;

// The largest magnitude of the program's reals, as stated (ten digits) and
// exactly; a value between the two may be accepted or refused.
constexpr double kLargestStated = 1.7014118346e38;
constexpr double kLargest = 1.7014118346046923e38;
// The same as 39-digit whole numbers, for comparing typed mantissas.
constexpr std::string_view kLargestStatedDigits = "170141183460000000000000000000000000000";
constexpr std::string_view kLargestExactDigits = "170141183460469231731687303715884105727";
constexpr double kSmallest = 2.9387358770557188e-39;  // smallest nonzero magnitude
constexpr double kValueTolerance = 1e-12;              // relative, against a correctly rounded reading

[[noreturn]] void violation(std::string_view text, const ParsedReal& r, const char* what) {
    std::fprintf(stderr, "parseReal property violated: %s\n  text (%zu bytes): ", what, text.size());
    printQuotedInput(text);
    std::fprintf(stderr, "\n  result: value %.17g, position %d\n", r.value, r.position);
    std::abort();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// What the reading rule says about a text when its limits are left aside.
struct Scan {
    std::size_t faultPosition = 0;  // 0: the syntax holds; else 1-based position
    std::string digits;             // mantissa digits without the point, leading zeros dropped
    std::vector<std::size_t> digitAt;  // 0-based text index of each of those digits
    long long fractionDigits = 0;
    bool negative = false;
    bool hexExponent = false;
    std::size_t hexDigits = 0;
    bool hexLeadingZero = false;
    long long exponent = 0;         // as typed, sign applied (hex read as 32-bit two's complement)
};

Scan scan(std::string_view s) {
    Scan r;
    std::size_t i = 0;
    const auto end = [&] { return i >= s.size(); };
    const auto fault = [&](std::size_t at) {
        r.faultPosition = at + 1;
        return r;
    };
    while (!end() && s[i] == ' ') ++i;
    if (!end() && (s[i] == '+' || s[i] == '-')) r.negative = s[i++] == '-';
    std::size_t intDigits = 0;
    const auto digit = [&] {
        if (!r.digits.empty() || s[i] != '0') r.digits += s[i], r.digitAt.push_back(i);
        ++i;
    };
    while (!end() && isDigit(s[i])) digit(), ++intDigits;
    if (!end() && s[i] == '.') {
        ++i;
        while (!end() && isDigit(s[i])) digit(), ++r.fractionDigits;
    } else if (intDigits == 0) {
        return fault(i);  // a mantissa needs a digit or a point
    }
    if (end()) return r;
    if (s[i] != 'E' && s[i] != 'e') return fault(i);
    ++i;
    bool expNegative = false;
    if (!end() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    if (!end() && s[i] == '$') {
        ++i;
        r.hexExponent = true;
        unsigned long long v = 0;
        r.hexLeadingZero = !end() && s[i] == '0';
        while (!end() && hexValue(s[i]) >= 0) {
            v = ((v << 4) | static_cast<unsigned>(hexValue(s[i++]))) & 0xFFFFFFFFull;
            ++r.hexDigits;
        }
        if (r.hexDigits == 0) return fault(i);
        r.exponent = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    } else {
        std::size_t n = 0;
        while (!end() && isDigit(s[i])) {
            if (r.exponent < 1000000) r.exponent = r.exponent * 10 + (s[i] - '0');
            ++i, ++n;
        }
        if (n == 0) return fault(i);
    }
    if (expNegative) r.exponent = -r.exponent;
    if (!end()) return fault(i);
    return r;
}

void check(std::string_view text) {
    const ParsedReal r = parseReal(text);
    const auto length = static_cast<long>(text.size());

    if (r.position == 0) {
        if (!std::isfinite(r.value)) violation(text, r, "accepted value is not finite");
        if (std::fabs(r.value) > kLargest * (1 + 1e-12)) violation(text, r, "accepted value beyond the largest real");
        if (r.value != 0 && std::fabs(r.value) < kSmallest * (1 - 1e-9))
            violation(text, r, "accepted value below the smallest real but not 0");
        if (r.value == 0 && std::signbit(r.value)) violation(text, r, "zero is negative");
    } else {
        if (r.position < 1 || r.position > length + 1) violation(text, r, "position outside 1 .. length + 1");
        if (r.value != 0) violation(text, r, "rejected text with a value other than 0");
    }
    if (parseReal(text).position != r.position) violation(text, r, "not deterministic");

    const Scan s = scan(text);
    // The mantissa's digits, read as one whole number, overflow at their 39th
    // digit when those 39 exceed the largest real, else at their 40th; the
    // reading stops right after that digit, before any later fault.
    std::size_t overflowDigit = 0;
    if (s.digits.size() >= 39) {
        const std::string first39 = s.digits.substr(0, 39);
        if (first39 > kLargestExactDigits)
            overflowDigit = 39;
        else if (first39 > kLargestStatedDigits)
            return;  // between the two readings of the largest real: either answer
        else if (s.digits.size() >= 40)
            overflowDigit = 40;
    }
    if (overflowDigit != 0) {
        if (static_cast<std::size_t>(r.position) != s.digitAt[overflowDigit - 1] + 2)
            violation(text, r, "overflowing mantissa not refused just after the digit that overflowed");
        return;
    }
    if (s.faultPosition != 0) {
        if (r.position == 0) violation(text, r, "accepted a text that breaks the syntax");
        if (static_cast<std::size_t>(r.position) != s.faultPosition)
            violation(text, r, "syntax fault reported at another position");
        return;
    }

    // The syntax holds: what the limits decide.
    const bool hexAmbiguous = s.hexExponent && s.hexDigits > 8 && s.hexLeadingZero;
    if (hexAmbiguous) return;  // at the edge of a limit: either answer
    const long long decimalExponent = s.exponent - s.fractionDigits;
    const bool hexTooWide = s.hexExponent && s.hexDigits > 8;
    const bool limitBroken = hexTooWide || s.exponent < -63 || s.exponent > 63 ||
                             decimalExponent < -74 || decimalExponent > 38;
    if (limitBroken) {
        if (r.position != length + 1) violation(text, r, "broken limit not reported just after the number");
        return;
    }
    double expected = 0;
    if (!s.digits.empty())
        expected = std::strtod((s.digits + "e" + std::to_string(decimalExponent)).c_str(), nullptr);
    if (expected > kLargestStated * (1 - 1e-12)) {
        if (expected > kLargest * (1 + 1e-12) && r.position != length + 1)
            violation(text, r, "value beyond the largest real not rejected just after the number");
        return;
    }
    if (r.position != 0) violation(text, r, "well-formed number within the limits refused");
    if (std::fabs(expected - kSmallest) < kSmallest * 1e-9) return;
    if (expected < kSmallest) expected = 0;
    if (s.negative) expected = -expected;
    if (std::fabs(r.value - expected) > std::fabs(expected) * kValueTolerance)
        violation(text, r, "value differs from the decimal value of the text");

    // Leading blanks are skipped; a trailing blank is refused at its own place.
    const std::string text_(text);
    const ParsedReal padded = parseReal(" " + text_);
    if (padded.position != 0 || padded.value != r.value) violation(text, r, "a leading blank changed the result");
    if (parseReal(text_ + " ").position != length + 1) violation(text, r, "a trailing blank was not refused at its place");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
