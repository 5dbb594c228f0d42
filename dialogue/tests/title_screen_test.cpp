#include "dialogue/title_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/devices/console.h"
#include "platform/devices/tests/test_keyboards.h"
#include "platform/display/text_dump.h"

namespace ondaviva {
namespace {

struct NoKeys : testing::FixedKeyboard {
    NoKeys() : FixedKeyboard(KeyEvent::character(13)) {}
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::vector<std::string> fixture(const std::string& name) {
    std::ifstream in(std::string(ONDAVIVA_SOURCE_DIR) + "/app/tests/fixtures/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return lines(ss.str());
}

void expectSameDump(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "dump line " << i + 1;
}

// On the screen found at start-up (light grey on black), every cell, the
// cursor and the window are as the title screen prescribes.
TEST(TitleScreen, PaintsEveryCellOnTheStartUpScreen) {
    NoKeys keys;
    Console console(keys);
    console.clrscr();
    showTitleScreen(console);
    expectSameDump(fixture("title_screen.txt"), lines(textDump(console)));
    EXPECT_EQ(console.textColour(), 15);
    EXPECT_EQ(console.backgroundColour(), 1);
}

// Whatever stood there before, the same screen comes back; the body
// positions the dialogue uses are body-relative.
TEST(TitleScreen, RepaintsOverAnyScreenAndLeavesTheBodyWindow) {
    NoKeys keys;
    Console console(keys);
    console.textcolor(7);
    console.textbackground(0);
    for (int i = 0; i < 30; ++i) console.writeln(std::string(79, 'X'));
    console.window(10, 10, 20, 12);
    showTitleScreen(console);
    expectSameDump(fixture("title_screen.txt"), lines(textDump(console)));

    console.gotoxy(2, 12);
    EXPECT_EQ(console.cursorColumn(), 2);
    EXPECT_EQ(console.cursorRow(), 13);
    console.gotoxy(2, 24);
    EXPECT_EQ(console.cursorRow(), 25);
}

}  // namespace
}  // namespace ondaviva
