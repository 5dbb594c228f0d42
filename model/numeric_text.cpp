// The two conversions between reals and text: the exponent form shown on the
// graph screens, and the reading of typed numbers.
#include "model/numeric_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Decimal {
    std::string digits;  // significant digits, first one 1-9 (all '0' for zero)
    int exponent = 0;
};

// A whole number of up to kLimbs 32-bit limbs, least significant first: just
// what the exact decimal digits of a double need (2^1024, or 2^53 times
// 10^340 for the smallest subnormals, fit in 1,200 bits).
class WideNumber {
public:
    explicit WideNumber(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = limbs_[1] != 0 ? 2 : 1;
    }
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }
    // Rounds toward zero; floor(floor(n / a) / b) == floor(n / (a b)), so a
    // large power of ten is divided out a factor at a time.
    void divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t part = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
    }
    void shiftLeft(int bits) {
        const int whole = bits / 32, part = bits % 32;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t moved = std::uint64_t{limbs_[i]} << part;
            limbs_[i + whole + 1] |= static_cast<std::uint32_t>(moved >> 32);
            limbs_[i + whole] = static_cast<std::uint32_t>(moved);
        }
        for (int i = 0; i < whole; ++i) limbs_[i] = 0;
        size_ += whole + 1;
        while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
    }
    void shiftRight(int bits) {
        const int whole = bits / 32, part = bits % 32;
        if (whole >= size_) {
            *this = WideNumber(0);
            return;
        }
        for (int i = 0; i + whole < size_; ++i) {
            std::uint64_t pair = limbs_[i + whole];
            if (i + whole + 1 < size_) pair |= std::uint64_t{limbs_[i + whole + 1]} << 32;
            limbs_[i] = static_cast<std::uint32_t>(pair >> part);
        }
        for (int i = size_ - whole; i < size_; ++i) limbs_[i] = 0;
        size_ -= whole;
        while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
    }
    void multiplyByPowerOfTen(int exponent) {
        for (; exponent >= 9; exponent -= 9) multiply(1'000'000'000);
        if (exponent > 0) multiply(kPowersOfTen[exponent]);
    }
    void divideByPowerOfTen(int exponent) {
        for (; exponent >= 9; exponent -= 9) divide(1'000'000'000);
        if (exponent > 0) divide(kPowersOfTen[exponent]);
    }
    // The value, once it is known to fit 64 bits.
    std::uint64_t low() const {
        return size_ > 1 ? (std::uint64_t{limbs_[1]} << 32) | limbs_[0] : limbs_[0];
    }

private:
    static constexpr int kLimbs = 44;
    static constexpr std::uint32_t kPowersOfTen[9] = {1,      10,      100,      1000,     10000,
                                                      100000, 1000000, 10000000, 100000000};
    std::array<std::uint32_t, kLimbs> limbs_{};
    int size_ = 1;
};

__extension__ using Unsigned128 = unsigned __int128;
constexpr int kPowersOfTen128 = 23;  // 10^22 < 2^74
Unsigned128 powerOfTen128(int exponent) {
    Unsigned128 p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

// The first `count` significant digits of |value| and its decimal exponent,
// rounded halves upward on the exact expansion. The magnitude is m 2^e with a
// whole m; the first count + 1 digits of its expansion are the whole part of
// m 2^e 10^s for the s that leaves exactly that many, worked out exactly in
// whole numbers, so the result is the same on every machine and library.
Decimal roundedDigits(double magnitude, int count) {
    Decimal d;
    if (magnitude == 0) {
        d.digits.assign(static_cast<std::size_t>(count), '0');
        return d;
    }
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);  // [0.5, 1) 2^e
    // Scaling by a power of two is exact: the 53 bits of the fraction.
    const auto mantissa = static_cast<std::uint64_t>(fraction * 0x1p53);
    const int shift = binaryExponent - 53;  // magnitude == mantissa 2^shift
    // 2^(e-1) <= magnitude < 2^e, so the decimal exponent is this estimate or
    // one more (log10 2 is irrational: the product is never a whole number
    // but at e - 1 == 0, where it is exact).
    const int estimate = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    const int scale = count - estimate;  // digits wanted: count + 1 (or count + 2)
    std::uint64_t leading = 0;
    if (shift <= 0 && scale >= 0 && scale < kPowersOfTen128) {
        // The usual magnitudes: m 10^s needs at most 53 + 74 bits.
        const Unsigned128 scaled = Unsigned128{mantissa} * powerOfTen128(scale);
        leading = -shift < 128 ? static_cast<std::uint64_t>(scaled >> -shift) : 0;
    } else {
        WideNumber n(mantissa);
        if (shift > 0) n.shiftLeft(shift);
        if (scale > 0) n.multiplyByPowerOfTen(scale);
        if (shift < 0) n.shiftRight(-shift);
        if (scale < 0) n.divideByPowerOfTen(-scale);
        leading = n.low();
    }
    d.exponent = estimate;
    std::uint64_t limit = 1;
    for (int i = 0; i <= count; ++i) limit *= 10;  // 10^(count + 1)
    if (leading >= limit) {
        leading /= 10;
        ++d.exponent;
    }

    d.digits.assign(static_cast<std::size_t>(count) + 1, '0');
    for (int i = count; i >= 0; --i, leading /= 10)
        d.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + leading % 10);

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
    return d;
}

// Writes the exponent's sign and digits at out; returns the end.
char* writeExponent(int exponent, char* out) {
    *out++ = exponent >= 0 ? '+' : '-';
    int magnitude = exponent >= 0 ? exponent : -exponent;
    // Two digits always; a value beyond the range of typed numbers may need
    // three, and then gets them rather than a wrong exponent.
    if (magnitude >= 100) {
        *out++ = static_cast<char>('0' + magnitude / 100);
        magnitude %= 100;
    }
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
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

    const Decimal d = roundedDigits(std::fabs(value), count);
    // Put together in place: sign, d.ddd, E, exponent, then padded at once.
    char body[kMaxDigits + 8];
    char* end = body;
    *end++ = text[0];
    *end++ = d.digits[0];
    *end++ = '.';
    end = std::copy(d.digits.begin() + 1, d.digits.end(), end);
    *end++ = 'E';
    end = writeExponent(d.exponent, end);
    const auto length = static_cast<std::size_t>(end - body);
    const auto padded = static_cast<std::size_t>(std::max(std::min(width, kMaxWidth), 0));
    std::string out(padded > length ? padded - length : 0, ' ');
    out.append(body, length);
    return out;
}

ParsedReal parseReal(std::string_view text) {
    return Reader(text).read();
}

}  // namespace ondaviva
