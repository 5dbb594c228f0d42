#include "platform/figures/figure_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ondaviva {
namespace {

std::string shortest(double v) {
    std::string s;
    appendShortest(s, v);
    return s;
}

TEST(FigureText, ShortestNumbersArePlainDecimalsOrAPowerOfTen) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{-0.0, "-0"}, Case{0.1, "0.1"}, Case{0.0002, "0.0002"},
                          Case{0.1 + 0.2, "0.30000000000000004"}, Case{314.16, "314.16"},
                          Case{201, "201"}, Case{-0.5, "-0.5"}, Case{1e-5, "0.00001"},
                          Case{1e-6, "1e-06"}, Case{1e15, "1000000000000000"}, Case{1e16, "1e+16"},
                          Case{2.5e20, "2.5e+20"}, Case{5e-324, "5e-324"},
                          Case{1.7976931348623157e308, "1.7976931348623157e+308"}}) {
        EXPECT_EQ(shortest(c.value), c.text) << c.text;
    }
}

TEST(FigureText, EveryShortestNumberReadsBackAsTheSameDouble) {
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        double v = 0;
        std::memcpy(&v, &state, sizeof v);
        if (!std::isfinite(v)) continue;
        if (i % 2) v = std::ldexp(double(state >> 11), -60 + int(state % 80));  // ordinary sizes too
        const std::string text = shortest(v);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        // And no shorter: one digit fewer does not read back.
        const auto e = text.find('e');
        std::string mantissa = text.substr(0, e);
        const std::size_t digits = std::count_if(mantissa.begin(), mantissa.end(), ::isdigit);
        if (digits > 1 && mantissa.find('.') != std::string::npos && e != std::string::npos) {
            char fewer[40];
            std::snprintf(fewer, sizeof fewer, "%.*e", int(digits) - 2, v);
            EXPECT_NE(std::strtod(fewer, nullptr), v) << text;
        }
    }
}

TEST(FigureText, FixedNumbersDropTrailingZerosAndRoundToTheirDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    for (const Case& c : {Case{453.54330708, 3, "453.543"}, Case{0.708661417, 6, "0.708661"},
                          Case{2.5, 3, "2.5"}, Case{120, 2, "120"}, Case{-3.14159, 2, "-3.14"},
                          Case{-0.0001, 3, "0"}, Case{0.05, 2, "0.05"}, Case{1 / 255.0, 4, "0.0039"}}) {
        std::string s;
        appendFixed(s, c.value, c.decimals);
        EXPECT_EQ(s, c.text) << c.value;
    }
}

TEST(FigureText, XmlTextEscapesMarkupAndDropsControlCharacters) {
    std::string s;
    appendXmlEscaped(s, "a<b>&\"c\"\x01\n");
    EXPECT_EQ(s, "a&lt;b&gt;&amp;&quot;c&quot; \n");
}

}  // namespace
}  // namespace ondaviva
