// The PC key table shared by the window and the page: key presses to PC
// codes, typed text to CP437.
#include "platform/keys/key_mapping.h"
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ondaviva {
namespace {

struct StrokeCase {
    const char* name;
    KeyStroke stroke;
    std::optional<KeyEvent> expected;
};

KeyStroke key(PcKey k, bool ctrl = false) {
    return {k, 0, ctrl, false};
}
KeyStroke letter(char c, bool ctrl, bool alt = false) {
    return {PcKey::Letter, c, ctrl, alt};
}

TEST(KeyMapping, KeyPressesGiveThePcCodes) {
    const StrokeCase cases[] = {
        {"Enter", key(PcKey::Enter), KeyEvent::character(13)},
        {"Esc", key(PcKey::Escape), KeyEvent::character(27)},
        {"Backspace", key(PcKey::Backspace), KeyEvent::character(8)},
        {"Tab", key(PcKey::Tab), KeyEvent::character(9)},
        {"Up", key(PcKey::Up), KeyEvent::extended(72)},
        {"Down", key(PcKey::Down), KeyEvent::extended(80)},
        {"Left", key(PcKey::Left), KeyEvent::extended(75)},
        {"Right", key(PcKey::Right), KeyEvent::extended(77)},
        {"Home", key(PcKey::Home), KeyEvent::extended(71)},
        {"End", key(PcKey::End), KeyEvent::extended(79)},
        {"PgUp", key(PcKey::PageUp), KeyEvent::extended(73)},
        {"PgDn", key(PcKey::PageDown), KeyEvent::extended(81)},
        {"Ins", key(PcKey::Insert), KeyEvent::extended(82)},
        {"Del", key(PcKey::Delete), KeyEvent::extended(83)},
        {"F1", key(PcKey::F1), KeyEvent::extended(59)},
        {"F10", key(PcKey::F10), KeyEvent::extended(68)},
        {"Ctrl+Right keeps its code", key(PcKey::Right, true), KeyEvent::extended(77)},
        {"Ctrl+A", letter('a', true), KeyEvent::character(1)},
        {"Ctrl+S", letter('s', true), KeyEvent::character(19)},
        {"Ctrl+Z", letter('z', true), KeyEvent::character(26)},
        {"Ctrl+C", letter('c', true), KeyEvent::ctrlBreak()},
        {"Ctrl+Pause", key(PcKey::Pause, true), KeyEvent::ctrlBreak()},
        {"Pause alone", key(PcKey::Pause), std::nullopt},
        {"plain letter comes as text", letter('a', false), std::nullopt},
        {"plain c is no break", letter('c', false), std::nullopt},
        {"AltGr (Ctrl+Alt) letter types text", letter('e', true, true), std::nullopt},
        {"AltGr (Ctrl+Alt) c is no break", letter('c', true, true), std::nullopt},
        {"unknown key", key(PcKey::None, true), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = mapKeyStroke(c.stroke);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_TRUE(*got == *c.expected) << c.name;
        }
    }
}

std::vector<int> typedCodes(const std::string& utf8) {
    std::vector<int> codes;
    forEachCodePoint(utf8, [&](char32_t u) {
        if (auto c = typedCharacter(u)) codes.push_back(*c);
    });
    return codes;
}

TEST(KeyMapping, TypedTextBecomesCp437AndDropsWhatItLacks) {
    // è ° Ω α from an Italian keyboard and a Greek layout.
    EXPECT_EQ(typedCodes("3,5e\u00E8\u00B0\u03A9\u03B1"),
              (std::vector<int>{'3', ',', '5', 'e', 0x8A, 0xF8, 0xEA, 0xE0}));
    // The euro sign and a CJK character have no CP437 code.
    EXPECT_EQ(typedCodes("a\u20AC\u4E2Db"), (std::vector<int>{'a', 'b'}));
    // Symbols sharing codes with control keys (smiley = 1, house = 127)
    // must never act as Ctrl+A or Del.
    EXPECT_EQ(typedCodes("\u263A\u2302\t"), std::vector<int>{});
}

// The letters of a language whose code page is in use are typed as its
// codes: the continue answer's Т and Н in Ukrainian (Н is not the Latin H),
// Romanian's ș; with code page 437 back they are dropped again.
TEST(KeyMapping, ALanguagesLettersAreTypedInItsCodePage) {
    const CodePage& ukrainian = CodePage::forText("Продовжити? (Т/Н) : Ні, ні ș");
    useCodePage(ukrainian);
    const std::vector<int> typed = typedCodes("НнТH ș");
    ASSERT_EQ(typed.size(), 6u);
    EXPECT_EQ(typed[0], *ukrainian.fromUnicode(U'Н'));
    EXPECT_EQ(typed[1], *ukrainian.fromUnicode(U'н'));
    EXPECT_EQ(typed[2], *ukrainian.fromUnicode(U'Т'));
    EXPECT_EQ(typed[3], 'H');
    EXPECT_NE(typed[0], 'H');
    EXPECT_EQ(typed[5], *ukrainian.fromUnicode(U'ș'));
    useCodePage(CodePage::cp437());
    EXPECT_EQ(typedCodes("НнТ"), std::vector<int>{});
}

TEST(KeyMapping, MalformedUtf8IsSkippedWithoutMisreadingTheRest) {
    // Truncated sequence, overlong '/', stray continuation byte, invalid
    // lead byte: each is skipped and the following characters survive.
    EXPECT_EQ(typedCodes("a\xC3"), std::vector<int>{'a'});
    EXPECT_EQ(typedCodes("\xC0\xAF"
                         "b"),
              std::vector<int>{'b'});
    EXPECT_EQ(typedCodes("\x80"
                         "c\xFF"
                         "d"),
              (std::vector<int>{'c', 'd'}));
    EXPECT_EQ(typedCodes("\xC3"
                         "e"),
              std::vector<int>{'e'});
}

}  // namespace
}  // namespace ondaviva
