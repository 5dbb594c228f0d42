// The window's key handling without a window: key presses to PC codes, typed
// text to CP437, the keyboard buffer's treatment of held keys, and what a run
// without a window passes on of its last words.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/tests/test_keyboards.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/key_queue.h"
#include "platform/sdl/screen_mark.h"

namespace ondaviva {
namespace {

bool operator==(const KeyEvent& a, const KeyEvent& b) {
    return a.kind == b.kind && a.ch == b.ch && a.scan == b.scan;
}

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

TEST(SdlKeyMapping, KeyPressesGiveThePcCodes) {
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

TEST(SdlKeyMapping, TypedTextBecomesCp437AndDropsWhatItLacks) {
    // è ° Ω α from an Italian keyboard and a Greek layout.
    EXPECT_EQ(typedCodes("3,5e\u00E8\u00B0\u03A9\u03B1"),
              (std::vector<int>{'3', ',', '5', 'e', 0x8A, 0xF8, 0xEA, 0xE0}));
    // The euro sign and a CJK character have no CP437 code.
    EXPECT_EQ(typedCodes("a\u20AC\u4E2Db"), (std::vector<int>{'a', 'b'}));
    // Symbols sharing codes with control keys (smiley = 1, house = 127)
    // must never act as Ctrl+A or Del.
    EXPECT_EQ(typedCodes("\u263A\u2302\t"), std::vector<int>{});
}

TEST(SdlKeyMapping, MalformedUtf8IsSkippedWithoutMisreadingTheRest) {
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

constexpr int kRightKey = 79;  // any two distinct key identities
constexpr int kLetterA = 4;

TEST(SdlKeyQueue, HeldKeyNeverGetsAheadOfTheProgram) {
    KeyQueue q;
    const KeyEvent right = KeyEvent::extended(77);
    EXPECT_TRUE(q.push(right, kRightKey, false));
    // The program is busy: the repeats arriving meanwhile are dropped.
    EXPECT_FALSE(q.push(right, kRightKey, true));
    EXPECT_FALSE(q.push(right, kRightKey, true));
    // Another key typed meanwhile is kept, in order.
    EXPECT_TRUE(q.push(KeyEvent::character('a'), kLetterA, false));
    EXPECT_TRUE(q.pop().value() == right);
    // The held key's event is taken: its next repeat is accepted again.
    EXPECT_TRUE(q.push(right, kRightKey, true));
    EXPECT_TRUE(q.pop().value() == KeyEvent::character('a'));
    EXPECT_TRUE(q.pop().value() == right);
    EXPECT_FALSE(q.pop().has_value());
}

TEST(SdlKeyQueue, FreshPressesAreNeverDroppedUntilTheBufferIsFull) {
    KeyQueue q;
    for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i)
        ASSERT_TRUE(q.push(KeyEvent::character('x'), kLetterA, false)) << i;
    EXPECT_FALSE(q.push(KeyEvent::character('y'), kLetterA + 1, false));
    EXPECT_EQ(q.size(), KeyQueue::kCapacity);
    q.clear();
    EXPECT_TRUE(q.empty());
}

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::ctrlBreak()) {}
};

std::vector<std::string> utf8Lines(const std::vector<std::string>& cp437) {
    std::vector<std::string> out;
    out.reserve(cp437.size());
    for (const auto& l : cp437) out.push_back(fromCp437(l));
    return out;
}

TEST(SdlScreenMark, ReadsBackWhatWasWrittenAfterTheMark) {
    NoKeys keys;
    Console console(keys);
    console.window(1, 2, 80, 25);
    console.write(toCp437("Argomento iniziale della sinusoide1 in [°] : 30"));
    console.writeln();
    ScreenMark mark;
    mark.set(console);
    console.writeln("Graphics error: graphics not initialized (use initgraph)");
    EXPECT_EQ(
        utf8Lines(mark.linesWrittenSince(console)),
        (std::vector<std::string>{"Graphics error: graphics not initialized (use initgraph)", ""}));
}

TEST(SdlScreenMark, FindsTheTextAfterTheWindowScrolledAndMidRow) {
    NoKeys keys;
    Console console(keys);
    console.window(1, 2, 80, 25);
    for (int i = 0; i < 30; ++i) console.writeln("riga " + std::to_string(i));
    console.write(toCp437("Pulsazione [rad/s] della sinusoide1 : "));
    ScreenMark mark;
    mark.set(console);  // the cursor stands on the window's last row
    console.write("^C");
    console.writeln();  // scrolls the window by one row
    EXPECT_EQ(mark.linesWrittenSince(console), (std::vector<std::string>{"^C", ""}));
}

TEST(SdlScreenMark, NothingWrittenGivesOneEmptyLineAndNoMarkGivesNothing) {
    NoKeys keys;
    Console console(keys);
    ScreenMark mark;
    EXPECT_TRUE(mark.linesWrittenSince(console).empty());
    console.write("abc");
    mark.set(console);
    EXPECT_EQ(mark.linesWrittenSince(console), std::vector<std::string>{""});
}

}  // namespace
}  // namespace ondaviva
