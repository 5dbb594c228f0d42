// What a run without a window passes on of its last words: the text written
// on the console after a mark.
#include "platform/sdl/screen_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/console.h"
#include "platform/devices/tests/test_keyboards.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::ctrlBreak()) {}
};

std::vector<std::string> utf8Lines(const std::vector<std::string>& cp437) {
    std::vector<std::string> out;
    out.reserve(cp437.size());
    for (const auto& l : cp437) out.push_back(fromCp437(l));
    return out;
}

TEST(ScreenMark, ReadsBackWhatWasWrittenAfterTheMark) {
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

TEST(ScreenMark, FindsTheTextAfterTheWindowScrolledAndMidRow) {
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

TEST(ScreenMark, NothingWrittenGivesOneEmptyLineAndNoMarkGivesNothing) {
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
