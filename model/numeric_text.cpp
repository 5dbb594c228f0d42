// The two conversions between reals and text: the exponent form shown on the
// graph screens, and the reading of typed numbers.
#include "model/numeric_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "model/real_range.h"

namespace ondaviva {

namespace {

// --- exponent form ---------------------------------------------------------

constexpr int kMinDigits = 2;
constexpr int kMaxDigits = 11;
constexpr int kMaxWidth = std::numeric_limits<std::int16_t>::max();
// Enough fraction digits for the exact decimal expansion of any double (the
// longest, of the smallest subnormal, has 767 significant digits), so the
// rounding below sees the value's own digits, not an already rounded text.
constexpr int kExactDigits = 800;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Decimal {
    std::string digits;  // significant digits, first one 1-9 (all '0' for zero)
    int exponent = 0;
};

// The first `count` significant digits of |value| and its decimal exponent,
// rounded halves upward on the exact expansion. The C library prints the
// expansion (glibc and musl print every digit exactly); only its digits, the
// 'e' and the exponent are read, so the locale's decimal point plays no part.
Decimal roundedDigits(double magnitude, int count) {
    std::array<char, kExactDigits + 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*e", kExactDigits, magnitude);
    // buffer: d<point>ddd...e±xx
    const char* p = buffer.data();
    Decimal d;
    // The first digit, the count - 1 after the point, and the first dropped one.
    d.digits.push_back(*p++);
    while (*p != '\0' && !isDigit(*p)) ++p;  // the decimal point, whatever it is
    d.digits.append(p, static_cast<std::size_t>(count));
    while (*p != '\0' && *p != 'e') ++p;
    if (*p == 'e') ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; isDigit(*p); ++p) d.exponent = d.exponent * 10 + (*p - '0');
    if (negativeExponent) d.exponent = -d.exponent;

    bool roundUp = d.digits.back() >= '5';
    d.digits.pop_back();
    if (roundUp) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits[0] = '1';
            ++d.exponent;
        }
    }
    if (magnitude == 0) d.exponent = 0;
    return d;
}

std::string exponentText(int exponent) {
    std::string text(1, exponent >= 0 ? '+' : '-');
    std::string magnitude = std::to_string(exponent >= 0 ? exponent : -exponent);
    // Two digits always; a value beyond the range of typed numbers may need
    // three, and then gets them rather than a wrong exponent.
    if (magnitude.size() < 2) magnitude.insert(0, 1, '0');
    return text + magnitude;
}

std::string padLeft(std::string text, int width) {
    width = std::min(width, kMaxWidth);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// --- reading ---------------------------------------------------------------

constexpr int kMaxTypedExponent = 63;
constexpr int kMinDecimalExponent = -74;
constexpr int kMaxDecimalExponent = 38;
constexpr std::int64_t kExponentCap = 1'000'000;  // far past any limit; stops growth

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Compares a whole number given by its significant digits (no leading zeros)
// times 10^exponent with the largest magnitude; true when it is larger.
bool exceedsLargest(const std::string& digits, int exponent) {
    if (digits.empty()) return false;
    const std::string_view limit = kLargestRealDigits;
    int order = static_cast<int>(digits.size()) - 1 + exponent;
    if (order != kLargestRealExponent) return order > kLargestRealExponent;
    std::size_t length = std::max(digits.size(), limit.size());
    for (std::size_t i = 0; i < length; ++i) {
        char a = i < digits.size() ? digits[i] : '0';
        char b = i < limit.size() ? limit[i] : '0';
        if (a != b) return a > b;
    }
    return false;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    ParsedReal read() {
        while (more() && peek() == ' ') ++pos_;
        bool negative = false;
        if (more() && (peek() == '+' || peek() == '-')) negative = text_[pos_++] == '-';
        if (!readMantissa()) return failure_;
        std::int64_t typedExponent = 0;
        bool exponentTooWide = false;
        if (more() && (peek() == 'E' || peek() == 'e')) {
            ++pos_;
            if (!readExponent(typedExponent, exponentTooWide)) return failure_;
        }
        if (more()) return rejectAt(pos_ + 1);  // nothing may follow the number

        std::int64_t decimalExponent = typedExponent - fractionDigits_;
        if (exponentTooWide || typedExponent < -kMaxTypedExponent ||
            typedExponent > kMaxTypedExponent || decimalExponent < kMinDecimalExponent ||
            decimalExponent > kMaxDecimalExponent ||
            exceedsLargest(digits_, static_cast<int>(decimalExponent)))
            return rejectAt(pos_ + 1);
        return {valueOf(static_cast<int>(decimalExponent), negative), 0};
    }

private:
    bool more() const { return pos_ < text_.size(); }
    char peek() const { return text_[pos_]; }

    ParsedReal rejectAt(std::size_t position) const {
        // The position is a 16-bit number; a fault beyond its reach in a
        // very long text is reported at the farthest position it can hold.
        constexpr std::size_t kMax = std::numeric_limits<std::int16_t>::max();
        return {0, static_cast<std::int16_t>(std::min(position, kMax))};
    }
    bool fail(std::size_t position) {
        failure_ = rejectAt(position);
        return false;
    }
    // Where more was required: the end of the text, or the character there.
    bool failHere() { return fail(pos_ + 1); }

    bool readMantissa() {
        bool sawDigit = readDigits(false);
        if (failed_) return false;
        bool sawPoint = more() && peek() == '.';
        if (sawPoint) {
            ++pos_;
            readDigits(true);
            if (failed_) return false;
        }
        if (!sawDigit && !sawPoint) return failHere();
        return true;
    }

    // Reads decimal digits into the whole number; false when none.
    bool readDigits(bool afterPoint) {
        bool any = false;
        while (more() && isDigit(peek())) {
            char c = text_[pos_++];
            any = true;
            if (afterPoint) ++fractionDigits_;
            if (digits_.empty() && c == '0') continue;  // leading zeros do not count
            digits_.push_back(c);
            if (exceedsLargest(digits_, 0)) {
                failed_ = true;
                return fail(pos_ + 1);  // just after the digit that overflowed
            }
        }
        return any;
    }

    bool readExponent(std::int64_t& exponent, bool& tooWide) {
        bool negative = false;
        if (more() && (peek() == '+' || peek() == '-')) negative = text_[pos_++] == '-';
        if (!more()) return failHere();
        if (peek() == '$') {
            ++pos_;
            if (!more() || hexValue(peek()) < 0) return failHere();
            std::uint64_t bits = 0;
            while (more() && hexValue(peek()) >= 0) {
                bits = bits * 16 + static_cast<std::uint64_t>(hexValue(text_[pos_++]));
                if (bits > 0xFFFFFFFFu) {
                    tooWide = true;
                    bits &= 0xFFFFFFFFu;  // keep scanning; the text is refused anyway
                }
            }
            exponent = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        } else {
            if (!isDigit(peek())) return failHere();
            while (more() && isDigit(peek()))
                exponent = std::min(exponent * 10 + (text_[pos_++] - '0'), kExponentCap);
        }
        if (negative) exponent = -exponent;
        return true;
    }

    double valueOf(int decimalExponent, bool negative) const {
        if (digits_.empty()) return 0.0;
        // The decimal text converted once, so the result is correctly rounded
        // (glibc's and musl's strtod both round correctly). The text holds
        // digits, 'e' and the exponent, no decimal point, so the C locale
        // cannot change how it is read.
        std::string decimal = digits_ + "e" + std::to_string(decimalExponent);
        double value = std::strtod(decimal.c_str(), nullptr);
        if (value < kSmallestReal) return 0.0;  // below the range: reads as zero
        return negative ? -value : value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string digits_;  // the mantissa's significant digits, point removed
    std::int64_t fractionDigits_ = 0;
    bool failed_ = false;
    ParsedReal failure_{};
};

}  // namespace

std::string formatReal(double value, int width) {
    int count = std::clamp(width - 6, kMinDigits, kMaxDigits);
    if (std::isnan(value)) return padLeft(padLeft("NAN", count + 6), width);
    std::string text(1, std::signbit(value) && value != 0 ? '-' : ' ');
    if (std::isinf(value)) return padLeft(padLeft(text + "INF", count + 6), width);

    Decimal d = roundedDigits(std::fabs(value), count);
    text += d.digits[0];
    text += '.';
    text.append(d.digits, 1);
    text += 'E';
    text += exponentText(d.exponent);
    return padLeft(std::move(text), width);
}

ParsedReal parseReal(std::string_view text) {
    return Reader(text).read();
}

}  // namespace ondaviva
