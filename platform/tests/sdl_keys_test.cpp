// The window's key handling without a window: the keyboard buffer's
// treatment of held keys, and what a run without a window passes on of its
// last words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/key_queue.h"
#include "platform/sdl/screen_mark.h"
#include "platform/tests/test_keyboards.h"

namespace ondaviva {
namespace {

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
