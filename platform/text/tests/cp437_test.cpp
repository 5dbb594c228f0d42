#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/text/utf8.h"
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

// Letters code page 437 lacks: Ukrainian's and Romanian's (a hundred codes
// hold one language's, or even two).
constexpr const char* kNewLetters =
    "ăâîșțĂÂÎȘȚ АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯабвгґдеєжзиіїйклмнопрстуфхцчшщьюяʼ’";

TEST(CodePage, TextsCodePage437HoldsKeepIt) {
    // Italian and the languages written in code page 437 write in it, unchanged.
    EXPECT_EQ(&CodePage::forText("Vuoi continuare ? (S/N) : è à ° Ω α ƒ"), &CodePage::cp437());
    EXPECT_EQ(&CodePage::forText("Maßstab, Ñandú, garçon, Größe"), &CodePage::cp437());
    EXPECT_EQ(CodePage::cp437().id(), 0u);
    EXPECT_EQ(&screenCodePage(), &CodePage::cp437());
}

TEST(CodePage, NewLettersTakeCodesTheTextsLeaveFree) {
    const std::string texts = std::string(kNewLetters) + " Valor massimo è [°] Ω α ƒ «»";
    const CodePage& page = CodePage::forText(texts);
    ASSERT_NE(page.id(), 0u);
    EXPECT_EQ(&CodePage::forText(texts), &page);  // the same texts, the same code page
    // Every character of the texts keeps its place: none is lost or shared.
    const std::string bytes = toCodePage(texts, page);
    EXPECT_EQ(fromCodePage(bytes, page), texts);
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    // The program's own symbols and the texts' code page 437 characters keep their codes.
    EXPECT_EQ(toCodePage("°Ωαƒè«»", page), "\xF8\xEA\xE0\x9F\x8A\xAE\xAF");
    // The box drawings go first, to the new letters in code point order.
    EXPECT_EQ(page.fromUnicode(U'Â'), std::optional<std::uint8_t>(0xB0));
    // A letter of no text stays out.
    EXPECT_EQ(page.fromUnicode(U'ŵ'), std::nullopt);
    std::set<char32_t> seen;
    for (int c = 0; c < 256; ++c) EXPECT_TRUE(seen.insert(page.toUnicode(std::uint8_t(c))).second) << c;
}

TEST(CodePage, TheScreensCodePageIsTheOneInUse) {
    const CodePage& page = CodePage::forText("Ні Так");
    useCodePage(page);
    EXPECT_EQ(fromCp437(toCp437("Ні")), "Ні");
    EXPECT_EQ(unicodeToCp437(U'Н'), page.fromUnicode(U'Н'));
    EXPECT_EQ(cp437ToUnicode(*page.fromUnicode(U'і')), U'і');
    useCodePage(CodePage::cp437());
    EXPECT_EQ(toCp437("Ні"), "??");
}

TEST(CodePage, MoreNewLettersThanFreeCodesLoseOnlyTheLast) {
    std::string many;
    for (char32_t u = 0x4E00; u < 0x4E00 + 200; ++u) appendUtf8(many, u);
    const CodePage& page = CodePage::forText(many);
    const std::string bytes = toCodePage(many, page);
    ASSERT_EQ(bytes.size(), 200u);
    const std::size_t kept = bytes.find('?');
    ASSERT_GT(kept, 90u);  // every code but ASCII, the own symbols and the no-break space
    EXPECT_EQ(bytes.find_first_not_of('?', kept), std::string::npos);
    EXPECT_EQ(toCodePage(fromCodePage(bytes.substr(0, kept), page), page), bytes.substr(0, kept));
    EXPECT_EQ(page.fromUnicode(U'°'), std::optional<std::uint8_t>(0xF8));
}

}  // namespace
}  // namespace ondaviva
