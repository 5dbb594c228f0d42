#include "platform/figures/figure_text.h"

#include <charconv>
#include <cmath>

namespace ondaviva {

void appendInt(std::string& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void appendFixed(std::string& out, double value, int decimals) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc{}) {
        out += '0';
        return;
    }
    char* p = end;
    const char* dot = nullptr;
    for (char* q = buffer; q != end; ++q)
        if (*q == '.') dot = q;
    if (dot) {
        while (p > dot + 1 && p[-1] == '0') --p;
        if (p == dot + 1) --p;
    }
    std::string_view digits(buffer, static_cast<std::size_t>(p - buffer));
    if (digits == "-0") digits = "0";
    out += digits;
}

void appendShortest(std::string& out, double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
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

}  // namespace ondaviva
