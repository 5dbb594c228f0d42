#include "model/numeric_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>
#include <limits>
#include <string>

namespace ondaviva {
namespace {

struct FormatCase {
    double value;
    const char* width9;
    const char* width10;
};

TEST(FormatReal, ExponentFormOfWidthNineAndTen) {
    const FormatCase cases[] = {
        {0, " 0.00E+00", " 0.000E+00"},
        {-0.0, " 0.00E+00", " 0.000E+00"},
        {0.5, " 5.00E-01", " 5.000E-01"},
        {-1234.56, "-1.23E+03", "-1.235E+03"},
        {1.125, " 1.13E+00", " 1.125E+00"},
        {-1.125, "-1.13E+00", "-1.125E+00"},
        {1.0625, " 1.06E+00", " 1.063E+00"},
        {9.9996, " 1.00E+01", " 1.000E+01"},
        {-9.9996, "-1.00E+01", "-1.000E+01"},
        {0.000123, " 1.23E-04", " 1.230E-04"},
        {6.02e23, " 6.02E+23", " 6.020E+23"},
        {-2.5e-10, "-2.50E-10", "-2.500E-10"},
        {1.7014118346e38, " 1.70E+38", " 1.701E+38"},
        {2.9387358771e-39, " 2.94E-39", " 2.939E-39"},
        {1e-79, " 1.00E-79", " 1.000E-79"},
        {99.95, " 1.00E+02", " 9.995E+01"},
        {314.16, " 3.14E+02", " 3.142E+02"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatReal(c.value, 9), c.width9) << c.value;
        EXPECT_EQ(formatReal(c.value, 10), c.width10) << c.value;
    }
}

TEST(FormatReal, RoundsTheValuesOwnDigitsNotAShortestText) {
    // Exact binary halves round upward (not to even).
    EXPECT_EQ(formatReal(0.125, 8), " 1.3E-01");
    EXPECT_EQ(formatReal(1.25, 8), " 1.3E+00");
    EXPECT_EQ(formatReal(10.25, 9), " 1.03E+01");
    // 2.675 and 1.005 are stored just below their decimal texts, so they
    // round down although their shortest texts end in 5.
    EXPECT_EQ(formatReal(2.675, 9), " 2.67E+00");
    EXPECT_EQ(formatReal(1.005, 9), " 1.00E+00");
}

// The digits worked out in whole numbers against the C library's exact
// expansion of the same doubles: random bit patterns (subnormals, the
// largest values), halves just above and below, and the edges of powers of ten.
TEST(FormatReal, DigitsMatchTheExactDecimalExpansion) {
    auto expected = [](double value, int width) {
        const int count = std::clamp(width - 6, 2, 11);
        std::vector<char> buffer(900);
        std::snprintf(buffer.data(), buffer.size(), "%.800e", std::fabs(value));
        std::string digits = std::string(1, buffer[0]) + std::string(&buffer[2], static_cast<std::size_t>(count));
        int exponent = std::atoi(std::strchr(buffer.data(), 'e') + 1);
        if (digits.back() >= '5') {
            int i = count - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) ++digits[static_cast<std::size_t>(i)];
            else digits[0] = '1', ++exponent;
        }
        digits.pop_back();
        char text[32];
        std::snprintf(text, sizeof text, "%c%c.%sE%c%02d", value < 0 ? '-' : ' ', digits[0], digits.c_str() + 1,
                      exponent < 0 ? '-' : '+', std::abs(exponent));
        return std::string(text);  // a third exponent digit where one is needed
    };
    std::vector<double> values = {5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.5, 1, 9.5};
    std::mt19937_64 random(13);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v) && v != 0) values.push_back(v);
    }
    for (int e = -320; e <= 308; e += 7)
        for (const char* mantissa : {"1", "9.99999999995", "2.5", "1.234565"}) {
            const double v = std::strtod((std::string(mantissa) + "e" + std::to_string(e)).c_str(), nullptr);
            if (v == 0) continue;
            for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 2 * v)}) values.push_back(w);
        }
    for (double v : values)
        for (int width : {8, 10, 13, 17}) {
            std::string text = expected(v, width);
            if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
            EXPECT_EQ(formatReal(v, width), text)
                << v << " width " << width;
        }
}

TEST(FormatReal, WidthSetsDigitsBetweenTwoAndElevenAndOnlyPadsWhenLarger) {
    EXPECT_EQ(formatReal(1234.5678, 8), " 1.2E+03");
    EXPECT_EQ(formatReal(1234.5678, 3), " 1.2E+03");  // never shorter than 8
    EXPECT_EQ(formatReal(1234.5678, -5), " 1.2E+03");
    EXPECT_EQ(formatReal(1234.5678, 17), " 1.2345678000E+03");
    EXPECT_EQ(formatReal(1234.5678, 20), "    1.2345678000E+03");
    EXPECT_EQ(formatReal(0.1, 17), " 1.0000000000E-01");
    EXPECT_EQ(formatReal(9.99999999999, 17), " 1.0000000000E+01");
    EXPECT_EQ(formatReal(1, 40000).size(), 32767u);  // the width is a 16-bit number
}

TEST(FormatReal, ValuesBeyondTheTypedRangeStillGiveASaneText) {
    EXPECT_EQ(formatReal(1e100, 9), " 1.00E+100");
    EXPECT_EQ(formatReal(-2.5e-300, 9), "-2.50E-300");
    EXPECT_EQ(formatReal(std::numeric_limits<double>::max(), 10), " 1.798E+308");
    EXPECT_EQ(formatReal(std::numeric_limits<double>::denorm_min(), 9), " 4.94E-324");
    EXPECT_EQ(formatReal(9.9999e99, 9), " 1.00E+100");  // the carry reaches three digits
    EXPECT_EQ(formatReal(std::numeric_limits<double>::infinity(), 9), "      INF");
    EXPECT_EQ(formatReal(-std::numeric_limits<double>::infinity(), 10), "      -INF");
    EXPECT_EQ(formatReal(std::nan(""), 9), "      NAN");
}

struct ParseCase {
    const char* text;
    double value;
    int position;
};

void expectParses(const ParseCase& c) {
    ParsedReal r = parseReal(c.text);
    EXPECT_EQ(r.position, c.position) << '"' << c.text << '"';
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    if (r.value == 0) {
        EXPECT_FALSE(std::signbit(r.value)) << '"' << c.text << "\" gave -0";
    }
}

TEST(ParseReal, SyntaxAndRejectionPositions) {
    const ParseCase cases[] = {
        {"12", 12, 0},    {"   12", 12, 0},     {"+5", 5, 0},       {".5", 0.5, 0},
        {"5.", 5, 0},     {".", 0, 0},          {"-0", 0, 0},       {"-0.000", 0, 0},
        {"1e3", 1000, 0}, {"2.5E-2", 0.025, 0}, {"1E+38", 1e38, 0}, {"007", 7, 0},
        {"-.", 0, 0},     {".E5", 0, 0},        {"5.e1", 50, 0},    {"", 0, 1},
        {"   ", 0, 4},    {"12 ", 0, 3},        {"1,5", 0, 2},      {"abc", 0, 1},
        {"-", 0, 2},      {"+", 0, 2},          {"- 5", 0, 2},      {"5x", 0, 2},
        {"1E", 0, 3},     {"1E+", 0, 4},        {"1E+x", 0, 4},     {"1Ex", 0, 3},
        {"\t5", 0, 1},    {"5.5.5", 0, 4},      {"E5", 0, 1},       {"--5", 0, 2},
        {"1e5 ", 0, 4},   {"1E$", 0, 4},        {"1E$G", 0, 4},     {"1E-$", 0, 5},
        {"\xE8", 0, 1},   {"5\n", 0, 2},
    };
    for (const auto& c : cases) expectParses(c);
}

TEST(ParseReal, NegativeValuesKeepTheirSign) {
    EXPECT_EQ(parseReal("-0.5").value, -0.5);
    EXPECT_EQ(parseReal("  -1.5e2").value, -150);
    EXPECT_EQ(parseReal("-1E-38").value, -1e-38);
}

TEST(ParseReal, HexadecimalExponentsAreThirtyTwoBitTwosComplement) {
    const ParseCase cases[] = {
        {"1E$A", 1e10, 0},       {"1e$a", 1e10, 0},       {"1E-$A", 1e-10, 0},
        {"1E$FFFFFFFF", 0.1, 0}, {"1E-$FFFFFFFF", 10, 0}, {"1E$0000000000000A", 1e10, 0},
        {"1E$26", 1e38, 0},      {"1E$40", 0, 6},         {"1E$100000000", 0, 13},
        {"1E$FFFFFFFFF", 0, 13}, {"1E$80000000", 0, 12},  {"1E$3F", 0, 6},
    };
    for (const auto& c : cases) expectParses(c);
}

TEST(ParseReal, ExponentAndMagnitudeLimits) {
    const ParseCase cases[] = {
        {"1E64", 0, 5},
        {"0E64", 0, 5},
        {"1E63", 0, 5},
        {"1E-64", 0, 6},
        {"1E39", 0, 5},
        {"2E38", 0, 5},
        {"0E50", 0, 5},
        {"0E38", 0, 0},
        {"1.7014118346E38", 1.7014118346e38, 0},
        {"1.70141183461E38", 0, 17},
        {"-1.7014118346E38", -1.7014118346e38, 0},
        {"170141183460000000000000000000000000000", 1.7014118346e38, 0},
        {"1000E-63", 0, 0},             // decimal exponent -63: underflows to 0
        {"0.00000000001E-63", 0, 0},    // decimal exponent -74: allowed
        {"0.000000000001E-63", 0, 19},  // -75: refused
        {"1.0E-63", 0, 0},
        {"1E-40", 0, 0},
        {"-1E-40", 0, 0},
        {"2.9387358770E-39", 0, 0},
        {"2.9387358771E-39", 2.9387358771e-39, 0},
        {"100000000000E-38", 1e-27, 0},  // decimal exponent -38
        {"1E00000000000000000000000063", 0, 29},
        {"1E00038", 1e38, 0},
        {"1E-99999999999999999999", 0, 24},
    };
    for (const auto& c : cases) expectParses(c);
}

TEST(ParseReal, DecimalExponentCountsEveryDigitAfterThePoint) {
    // 75 digits after the point: the decimal exponent -75 is below the limit,
    // though the number itself is small and would read as 0.
    std::string text = "0." + std::string(74, '0') + "1";
    EXPECT_EQ(parseReal(text).position, 78);
    // 74 digits after the point are allowed (and underflow to 0).
    EXPECT_EQ(parseReal("0." + std::string(73, '0') + "1").position, 0);
    // The typed exponent may shift a long fraction back into range.
    ParsedReal r = parseReal("0." + std::string(60, '0') + "25E61");
    EXPECT_EQ(r.position, 0);
    EXPECT_DOUBLE_EQ(r.value, 2.5);
}

TEST(ParseReal, MantissaDigitOverflowStopsAtTheDigitThatOverflowed) {
    // 39 nines exceed the largest magnitude at the 39th digit.
    EXPECT_EQ(parseReal(std::string(39, '9')).position, 40);
    // 39 ones stay below it; the 40th one overflows.
    EXPECT_EQ(parseReal(std::string(39, '1')).position, 0);
    EXPECT_EQ(parseReal(std::string(45, '1')).position, 41);
    // Leading zeros do not count; digits after the point do.
    EXPECT_EQ(parseReal(std::string(200, '0') + "5").position, 0);
    EXPECT_EQ(parseReal("1." + std::string(38, '0')).position, 0);  // 10^38 E-38
    EXPECT_EQ(parseReal("2." + std::string(38, '0')).position, 41);
    // The overflow is found before a later fault in the text.
    EXPECT_EQ(parseReal(std::string(39, '9') + "x").position, 40);
    EXPECT_EQ(parseReal("  -" + std::string(300, '7')).position, 43);
}

TEST(ParseReal, LongTextsAreReadWithoutHarm) {
    EXPECT_EQ(parseReal(std::string(299, ' ') + "5").value, 5);
    EXPECT_EQ(parseReal(std::string(300, ' ')).position, 301);
    EXPECT_EQ(parseReal("1E" + std::string(300, '0')).value, 1);
    EXPECT_EQ(parseReal("1E" + std::string(300, '9')).position, 303);
    // Beyond the reach of a 16-bit position the fault is put at its far end.
    EXPECT_EQ(parseReal(std::string(40000, ' ')).position, 32767);
    EXPECT_EQ(parseReal(std::string(40000, ' ') + "7").value, 7);
}

TEST(ParseReal, ValueIsTheCorrectlyRoundedDecimal) {
    EXPECT_EQ(parseReal("0.1").value, 0.1);
    EXPECT_EQ(parseReal("314.16").value, 314.16);
    EXPECT_EQ(parseReal("123456789012345678901234567890").value, 1.2345678901234568e29);
    EXPECT_EQ(parseReal("0.000000000000000000000000000001").value, 1e-30);
    EXPECT_EQ(parseReal("9007199254740993").value, 9007199254740992.0);  // tie to even
    EXPECT_EQ(parseReal("1.23456789E-30").value, 1.23456789e-30);
}

TEST(ParseReal, EveryAcceptedTextRoundTripsThroughTheExponentForm) {
    for (double v : {1.0, -2.5, 1e-30, 3.14159e30, 1.7e38, 3e-39}) {
        ParsedReal r = parseReal(formatReal(v, 17));
        ASSERT_EQ(r.position, 0) << v;
        EXPECT_NEAR(r.value, v, std::fabs(v) * 1e-10);
    }
}

}  // namespace
}  // namespace ondaviva
