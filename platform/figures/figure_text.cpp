#include "platform/figures/figure_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ondaviva {
namespace {

// The shortest decimal digits that read back as v (finite, not zero): the
// digits without sign or point and the power of ten of the first one.
struct ShortestDigits {
    char digits[20];
    int count = 0;
    int exponent = 0;
};

// From "d.ddde±XX", as scientific notation writes it.
void takeScientific(const char* text, ShortestDigits& out) {
    const char* p = text;
    if (*p == '-') ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') out.digits[out.count++] = *p;
    out.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
}

ShortestDigits shortestDigits(double v) {
    ShortestDigits d;
    char text[40];
#if defined(__EMSCRIPTEN__)
    // The WebAssembly build's library has no floating-point to_chars: the
    // fewest significant digits (1 to 17) whose correctly rounded value
    // reads back the same, found by halving. More digits than enough
    // always read back too, so the search is sound.
    int low = 1, high = 17;
    while (low < high) {
        const int mid = (low + high) / 2;
        std::snprintf(text, sizeof text, "%.*e", mid - 1, v);
        if (std::strtod(text, nullptr) == v)
            high = mid;
        else
            low = mid + 1;
    }
    std::snprintf(text, sizeof text, "%.*e", low - 1, v);
#else
    const auto end = std::to_chars(text, text + sizeof text - 1, v, std::chars_format::scientific).ptr;
    *end = '\0';
#endif
    takeScientific(text, d);
    return d;
}

}  // namespace

void appendInt(std::string& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void appendFixed(std::string& out, double value, int decimals) {
    // Whole numbers of the last decimal, so that every build writes the same.
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const double scaled = std::round(value * double(scale));
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9e18) {
        out += '0';
        return;
    }
    long long units = static_cast<long long>(scaled);
    if (units < 0) {
        out += '-';
        units = -units;
    }
    appendInt(out, units / scale);
    long long fraction = units % scale;
    if (fraction == 0) return;
    int digits = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    out += '.';
    const std::string tail = std::to_string(fraction);
    out.append(static_cast<std::size_t>(digits) - tail.size(), '0');
    out += tail;
}

void appendShortest(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::signbit(value)) out += '-';
    if (std::isinf(value)) {
        out += "inf";
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    const ShortestDigits d = shortestDigits(std::fabs(value));
    const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
    if (d.exponent >= -5 && d.exponent < 16) {
        // Plain decimals: 0.0002, 314.16, 201.
        if (d.exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += digits;
        } else if (d.count <= d.exponent + 1) {
            out += digits;
            out.append(static_cast<std::size_t>(d.exponent + 1 - d.count), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(d.exponent + 1));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(d.exponent + 1));
        }
        return;
    }
    // Else a power of ten: 1e-06, 2.5e+20.
    out += digits[0];
    if (d.count > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += d.exponent < 0 ? "e-" : "e+";
    const int e = std::abs(d.exponent);
    if (e < 10) out += '0';
    appendInt(out, e);
}

void appendXmlEscaped(std::string& out, std::string_view utf8) {
    for (char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control characters other than tab and line end are not XML.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                    out += ' ';
                } else {
                    out += c;
                }
        }
    }
}

std::string sinusoidFormula(std::string_view name, const ShownSinusoid& s, bool decimalComma) {
    return sinusoidFormulaWith(name, s, [decimalComma](double v) {
        std::string text;
        appendShortest(text, v);
        if (decimalComma)
            for (char& c : text)
                if (c == '.') c = ',';
        return text;
    });
}

std::string sinusoidFormulaWith(std::string_view name, const ShownSinusoid& s,
                                const std::function<std::string(double)>& number) {
    std::string out = std::string(name) + "(t) = " + number(s.peak) + "·sin(" + number(s.omega) + "·t ";
    out += s.alpha < 0 ? "− " + number(-s.alpha) : "+ " + number(s.alpha);
    return out + "°)";
}

}  // namespace ondaviva
