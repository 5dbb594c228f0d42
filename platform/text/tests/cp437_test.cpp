#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ondaviva {
namespace {

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
    std::set<char32_t> seen;
    for (int c = 0; c < 256; ++c) {
        const char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(c));
        EXPECT_TRUE(seen.insert(u).second) << "code " << c << " shares its code point";
        const std::optional<std::uint8_t> back = unicodeToCp437(u);
        ASSERT_TRUE(back.has_value()) << "code " << c;
        EXPECT_EQ(*back, c);
    }
}

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(toCp437(fromCp437(all)), all);
}

TEST(Cp437, TheProgramsSpecialCharacters) {
    EXPECT_EQ(toCp437("°"), "\xF8");
    EXPECT_EQ(toCp437("Ω"), "\xEA");
    EXPECT_EQ(toCp437("α"), "\xE0");
    EXPECT_EQ(toCp437("ƒ"), "\x9F");
    EXPECT_EQ(toCp437("è"), "\x8A");
    EXPECT_EQ(toCp437("y = ƒ(t), in [°], è"), "y = \x9F(t), in [\xF8], \x8A");
    EXPECT_EQ(fromCp437("\xE0\xEA\xF8\x9F\x8A"), "αΩ°ƒè");
}

TEST(Cp437, UpperHalfIsTheStandardCodePage) {
    std::string upper;
    for (int c = 0x80; c < 0x100; ++c) upper += static_cast<char>(c);
    EXPECT_EQ(fromCp437(upper),
              "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
              "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");
}

TEST(Cp437, ControlCodesShowAsTheirGraphicSymbols) {
    EXPECT_EQ(cp437ToUnicode(0x01), U'☺');
    EXPECT_EQ(cp437ToUnicode(0x03), U'♥');
    EXPECT_EQ(cp437ToUnicode(0x0D), U'♪');
    EXPECT_EQ(cp437ToUnicode(0x1A), U'→');
    EXPECT_EQ(cp437ToUnicode(0x7F), U'⌂');
    EXPECT_EQ(cp437ToUnicode(0x00), U'\0');
    EXPECT_EQ(fromCp437("\x01\x1E\x1F"), "☺▲▼");
}

TEST(Cp437, AsciiIsItself) {
    for (char32_t u = 0x20; u < 0x7F; ++u) {
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(u)), u);
        EXPECT_EQ(unicodeToCp437(u), static_cast<std::uint8_t>(u));
    }
}

TEST(Cp437, ControlCodePointsMapToThemselves) {
    for (char32_t u = 0; u < 0x20; ++u) EXPECT_EQ(unicodeToCp437(u), static_cast<std::uint8_t>(u));
    EXPECT_EQ(toCp437("a\r\nb"), "a\r\nb");
    EXPECT_EQ(unicodeToCp437(U'☺'), 0x01);  // and so do their symbols
}

TEST(Cp437, MissingAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
    EXPECT_EQ(unicodeToCp437(0x110000), std::nullopt);
    EXPECT_EQ(toCp437("a€b"), "a?b");
    EXPECT_EQ(toCp437("\xC3"), "?");          // cut short
    EXPECT_EQ(toCp437("\xC3(x"), "?(x");      // bad continuation
    EXPECT_EQ(toCp437("\xC0\xB0"), "?");      // overlong
    EXPECT_EQ(toCp437("\xED\xA0\x80"), "?");  // surrogate
    EXPECT_EQ(toCp437("\xF0\x9F\x98\x80"), "?");  // beyond the BMP, not in CP437
}

TEST(Cp437, LookalikesAreTakenForTheirCp437Letters) {
    EXPECT_EQ(unicodeToCp437(U'\u2126'), 0xEA);  // ohm sign
    EXPECT_EQ(unicodeToCp437(U'μ'), 0xE6);
    EXPECT_EQ(unicodeToCp437(U'β'), 0xE1);
}

}  // namespace
}  // namespace ondaviva
