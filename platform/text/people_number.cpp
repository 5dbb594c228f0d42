#include "platform/text/people_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// digits without the zeros at their end, at least one digit.
std::string withoutTrailingZeros(std::string digits) {
    const std::size_t last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 1 : last + 1);
    return digits;
}

}  // namespace

std::optional<DecimalNumber> readExponentForm(std::string_view text) {
    DecimalNumber n;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == ' ' || text[at] == '+' || text[at] == '-'))
        n.negative = text[at++] == '-';
    if (at + 1 >= text.size() || !isDigit(text[at]) || text[at + 1] != '.') return std::nullopt;
    n.digits = text.substr(at, 1);
    at += 2;
    while (at < text.size() && isDigit(text[at])) n.digits += text[at++];
    if (at + 4 != text.size() || text[at] != 'E' || (text[at + 1] != '+' && text[at + 1] != '-') ||
        !isDigit(text[at + 2]) || !isDigit(text[at + 3]))
        return std::nullopt;
    const int power = (text[at + 2] - '0') * 10 + (text[at + 3] - '0');
    n.exponent = text[at + 1] == '-' ? -power : power;
    // Zero is zero whatever its sign and exponent say.
    if (n.digits.find_first_not_of('0') == std::string::npos) return DecimalNumber{};
    return n;
}

DecimalNumber roundedDecimal(double value, int significant) {
    DecimalNumber n;
    if (significant < 1) significant = 1;
    if (significant > 17) significant = 17;
    if (!std::isfinite(value) || value == 0) return n;
    n.negative = value < 0;
    // More digits than asked for, so that the first dropped one is exact.
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", significant + 12, std::fabs(value));
    std::string all;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) all += *p;
    const int exponent = std::atoi(p + 1);
    std::string kept = all.substr(0, static_cast<std::size_t>(significant));
    n.exponent = exponent;
    if (all[static_cast<std::size_t>(significant)] >= '5') {
        int i = significant - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++n.exponent;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    n.digits = kept;
    return n;
}

DecimalNumber shortestDecimal(double value) {
    if (!std::isfinite(value) || value == 0) return DecimalNumber{};
    // The shortest of the roundings that reads back as the same double.
    for (int significant = 1; significant < 17; ++significant) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", significant - 1, value);
        if (std::strtod(text, nullptr) == value) return roundedDecimal(value, significant);
    }
    return roundedDecimal(value, 17);
}

DecimalNumber scaledDecimal(DecimalNumber number, int power) {
    if (number.digits != "0") number.exponent += power;
    return number;
}

std::string plainDecimal(const DecimalNumber& number, std::string_view mark) {
    const std::string digits = withoutTrailingZeros(number.digits);
    if (digits == "0") return "0";
    const int whole = number.exponent + 1;  // digits before the mark
    const std::size_t split = whole <= 0 ? 0 : static_cast<std::size_t>(whole);
    std::string out;
    if (whole <= 0) {
        out.append("0").append(mark).append(static_cast<std::size_t>(-whole), '0').append(digits);
    } else if (split >= digits.size()) {
        out.append(digits).append(split - digits.size(), '0');
    } else {
        out.append(digits, 0, split).append(mark).append(digits, split, std::string::npos);
    }
    return out;
}

std::string peopleNumber(const DecimalNumber& number) {
    const std::string mark = decimalMark();
    std::string out = number.negative && number.digits != "0" ? "-" : "";
    if (number.digits == "0" || (number.exponent < 16 && number.exponent >= -6))
        return out + plainDecimal(number, mark);
    // d,ddd·10^e: the first digit before the mark.
    return out + plainDecimal(DecimalNumber{false, number.digits, 0}, mark) + "·10^" +
           std::to_string(number.exponent);
}

std::string decimalMark() {
    // The catalogue says which mark its language writes between the whole
    // part and the fraction.
    return tr(",");
}

}  // namespace ondaviva
