/*
 * Drives a Console with scripted keys and checks what it leaves behind: the cells of the 80x25
 * screen, the cursor, the returned lines and keys, the trace text. The output tests take a fresh
 * console with an empty keyboard from the fixture; the input and Ctrl-Break tests build their own,
 * since the keys go in at the keyboard's construction. The console pulls keys from the keyboard as
 * it reads and asks it about a pending break, so a test steers both by the key list and the
 * keyboard's public fields. A break ends in a ProgramExit, which one helper catches and checks.
 */
#include "platform/devices/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/devices/program_exit.h"
#include "platform/trace/trace_log.h"
#include "platform/trace/tracing_console.h"

namespace ondaviva {
namespace {

// Replays a fixed list of key events; Ctrl-Break can be made pending from
// the start or right after a given number of keys has been taken.
class ReplayKeyboard final : public Keyboard {
public:
    explicit ReplayKeyboard(std::vector<KeyEvent> keys = {}) : keys_(std::move(keys)) {}

    // Throws once the list is used up instead of waiting, so a console that asks for one key too
    // many fails the test rather than hanging it.
    KeyEvent waitKey() override {
        if (next_ >= keys_.size()) throw std::runtime_error("the test ran out of keys");
        const KeyEvent key = keys_[next_++];
        // Compared after the increment, so breakAfter 2 raises the break while the second key is
        // being handed out; that key still reaches the caller. The default of -1 can't match, as
        // the count is at least 1 here.
        if (static_cast<int>(next_) == breakAfter) pending = true;
        return key;
    }
    bool breakPending() override { return pending; }
    // Drops the unread keys by moving to the end of the list, and the pending break with them. The
    // count lets a test tell one flush from several or none.
    void flush() override {
        ++flushes;
        next_ = keys_.size();
        pending = false;
    }

    std::size_t left() const { return keys_.size() - next_; }

    // Public so that a test can raise a break between two console calls, and see afterwards
    // whether the console cleared it.
    bool pending = false;
    int breakAfter = -1;  // keys taken after which Ctrl-Break becomes pending
    int flushes = 0;

private:
    std::vector<KeyEvent> keys_;
    std::size_t next_ = 0;
};

std::vector<KeyEvent> typed(std::string_view text) {
    std::vector<KeyEvent> keys;
    // The cast keeps codes above 127 intact where char is signed: '\x8A' becomes 138 and not a
    // negative number.
    for (char c : text) keys.push_back(KeyEvent::character(static_cast<std::uint8_t>(c)));
    return keys;
}

// The left list is taken by value and extended, so chains such as typed("ab") + std::vector{kBs} +
// typed("c") read in the order the keys are pressed and leave the named lists unchanged.
std::vector<KeyEvent> operator+(std::vector<KeyEvent> a, const std::vector<KeyEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<KeyEvent> kEnter = {KeyEvent::character(13)};

// The characters of a screen row from column `from` to `to`.
std::string rowText(const Console& console, int row, int from = 1, int to = Console::kColumns) {
    std::string text;
    for (int col = from; col <= to; ++col) text += static_cast<char>(console.cell(col, row).ch);
    return text;
}

// A row's text without its trailing blanks.
std::string rowTrimmed(const Console& console, int row) {
    std::string text = rowText(console, row);
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and the result is "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Fills screen row r with the letter 'A' + r - 1 (the last row up to column
// 79, since a glyph in the bottom right corner would scroll the screen).
void paintRows(Console& console) {
    for (int row = 1; row <= Console::kRows; ++row) {
        console.gotoxy(1, row);
        // Row 1 becomes 'A' and row 25 'Y'. Column 80 of row 25 stays blank, which tests that move
        // the last row have to allow for.
        console.write(std::string(row == Console::kRows ? 79 : 80, static_cast<char>('A' + row - 1)));
    }
}

struct ConsoleFixture : ::testing::Test {
    // Must stay declared before the console: members are built in this order, and the console is
    // constructed on the keyboard.
    ReplayKeyboard keyboard;
    Console console{keyboard};
};

// --- start-up, window, cursor, output ---

TEST_F(ConsoleFixture, StartsAsWholeScreenGreyOnBlackCursorTopLeft) {
    const Console::Window w = console.currentWindow();
    EXPECT_EQ(w.x1, 1);
    EXPECT_EQ(w.y1, 1);
    EXPECT_EQ(w.x2, 80);
    EXPECT_EQ(w.y2, 25);
    EXPECT_EQ(console.wherex(), 1);
    EXPECT_EQ(console.wherey(), 1);
    EXPECT_EQ(console.textColour(), 7);
    EXPECT_EQ(console.backgroundColour(), 0);
    for (int row = 1; row <= 25; ++row) {
        // ASSERT rather than EXPECT, so a wrong start state stops at the first cell instead of
        // reporting up to 2000 of them.
        for (int col = 1; col <= 80; ++col) ASSERT_EQ(console.cell(col, row), (Console::Cell{' ', 7, 0}));
    }
}

TEST_F(ConsoleFixture, WriteUsesCurrentColoursAndAdvances) {
    console.textcolor(14);
    console.textbackground(1);
    console.write("Hi");
    EXPECT_EQ(console.cell(1, 1), (Console::Cell{'H', 14, 1}));
    EXPECT_EQ(console.cell(2, 1), (Console::Cell{'i', 14, 1}));
    // The next cell still has the start-up colours: setting a colour affects what is written
    // afterwards, not cells already there.
    EXPECT_EQ(console.cell(3, 1), (Console::Cell{' ', 7, 0}));
    EXPECT_EQ(console.wherex(), 3);
    EXPECT_EQ(console.wherey(), 1);
}

TEST_F(ConsoleFixture, ColoursAreMaskedToTheirRanges) {
    console.textcolor(15 + 128);  // a blink bit is dropped
    // 9 is 8 + 1; the background keeps only its low three bits, so 1 remains. The text colour
    // above keeps four: 143 becomes 15.
    console.textbackground(9);
    EXPECT_EQ(console.textColour(), 15);
    EXPECT_EQ(console.backgroundColour(), 1);
}

TEST_F(ConsoleFixture, WriteWrapsPastTheWindowsRightEdge) {
    console.window(11, 3, 20, 6);
    // Twelve characters in a window ten columns wide: ten fill screen row 3, "AB" goes on to row
    // 4. The cursor is then at 3,2 in the window, which is 11 + 3 - 1 = 13 and 3 + 2 - 1 = 4 on
    // the screen.
    console.write("0123456789AB");
    EXPECT_EQ(rowText(console, 3, 11, 20), "0123456789");
    EXPECT_EQ(rowText(console, 4, 11, 13), "AB ");
    EXPECT_EQ(console.cell(21, 3).ch, ' ');  // nothing outside the window
    EXPECT_EQ(console.wherex(), 3);
    EXPECT_EQ(console.wherey(), 2);
    EXPECT_EQ(console.cursorColumn(), 13);
    EXPECT_EQ(console.cursorRow(), 4);
}

TEST_F(ConsoleFixture, TheEightiethCharacterOfARowWrapsTheCursorAtOnce) {
    console.write(std::string(80, 'x'));
    EXPECT_EQ(console.wherex(), 1);
    EXPECT_EQ(console.wherey(), 2);
    console.writeln();
    EXPECT_EQ(console.wherey(), 3);  // the wrap and the line end are two rows
}

TEST_F(ConsoleFixture, ACharacterInTheBottomRightCornerScrollsTheWindow) {
    console.write("top");
    console.gotoxy(80, 25);
    // The glyph is drawn in row 25 first, then the cursor has no row to wrap to, so the window
    // scrolls and carries the Z up to row 24.
    console.write("Z");
    EXPECT_EQ(console.cell(80, 24).ch, 'Z');
    EXPECT_EQ(rowTrimmed(console, 25), "");
    EXPECT_EQ(rowTrimmed(console, 1), "");  // "top" scrolled off
    EXPECT_EQ(console.wherex(), 1);
    EXPECT_EQ(console.wherey(), 25);
}

TEST_F(ConsoleFixture, ScrollingMovesOnlyTheWindow) {
    paintRows(console);
    console.window(5, 10, 14, 12);  // rows J, K, L; columns 5-14
    // Set after the painting, so that the row the scroll brings in can be told from painted cells
    // by its colours as well as by its blanks.
    console.textbackground(2);
    console.textcolor(4);
    console.gotoxy(1, 3);
    console.writeln("new");
    // The window scrolled up: K and L moved up, "new" moved up with them,
    // and the new bottom row is blank in the current colours.
    EXPECT_EQ(rowText(console, 10, 5, 14), std::string(10, 'K'));
    EXPECT_EQ(rowText(console, 11, 5, 14), "new" + std::string(7, 'L'));
    EXPECT_EQ(rowText(console, 12, 5, 14), std::string(10, ' '));
    EXPECT_EQ(console.cell(5, 12), (Console::Cell{' ', 4, 2}));
    EXPECT_EQ(console.wherex(), 1);
    EXPECT_EQ(console.wherey(), 3);
    // Outside the window nothing moved.
    EXPECT_EQ(rowText(console, 10, 1, 4), "JJJJ");
    EXPECT_EQ(rowText(console, 10, 15, 80), std::string(66, 'J'));
    EXPECT_EQ(rowText(console, 12, 1, 4), "LLLL");
    EXPECT_EQ(rowText(console, 9), std::string(80, 'I'));
    EXPECT_EQ(rowText(console, 13), std::string(80, 'M'));
}

TEST_F(ConsoleFixture, WritelnOnTheLastRowScrollsAndGoesToColumnOne) {
    console.window(1, 2, 80, 25);
    // The window starts at screen row 2, so its row 24 is screen row 25, the last one.
    console.gotoxy(2, 24);
    console.write("Vuoi continuare ? (S/N) : ");
    console.writeln();
    EXPECT_EQ(rowTrimmed(console, 24), " Vuoi continuare ? (S/N) :");
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 25);
}

TEST_F(ConsoleFixture, CarriageReturnAndLineFeedInAText) {
    // The return only moves the cursor to column 1 and erases nothing: X replaces the a, and "bc"
    // stays.
    console.write("abc\rX");
    EXPECT_EQ(rowTrimmed(console, 1), "Xbc");
    console.write("\nY");
    EXPECT_EQ(console.cell(2, 2).ch, 'Y');  // the line feed kept the column
}

TEST_F(ConsoleFixture, HeaderOf79CharactersNeitherWrapsNorScrolls) {
    const std::string header = " BORGOLUCE" + std::string(50, ' ') + "Ind. ELETTROTECNICO";
    // Guards the test's own data: with 80 characters the one-row window would scroll its text
    // away, with fewer the edge would not be tested.
    ASSERT_EQ(header.size(), 79u);
    // A witness in the row under the window: a header that ran past its own row would disturb it.
    console.gotoxy(1, 2);
    console.write("below");
    console.window(1, 1, 80, 1);
    console.textbackground(4);
    // Cleared before the text colour changes to 0, which is why the unwritten column 80 is
    // expected to hold 7 on 4 and not 0 on 4.
    console.clrscr();
    console.textcolor(0);
    console.write(header);
    EXPECT_EQ(rowText(console, 1, 1, 79), header);
    EXPECT_EQ(console.cell(80, 1), (Console::Cell{' ', 7, 4}));  // red, not written
    EXPECT_EQ(console.cell(2, 1), (Console::Cell{'B', 0, 4}));
    EXPECT_EQ(console.wherex(), 80);
    EXPECT_EQ(console.wherey(), 1);
    EXPECT_EQ(rowTrimmed(console, 2), "below");
}

TEST_F(ConsoleFixture, WindowMovesTheCursorToItsTopLeft) {
    console.gotoxy(30, 20);
    console.window(3, 4, 50, 20);
    EXPECT_EQ(console.wherex(), 1);
    EXPECT_EQ(console.wherey(), 1);
    EXPECT_EQ(console.cursorColumn(), 3);
    EXPECT_EQ(console.cursorRow(), 4);
    console.window(80, 25, 80, 25);  // a one-cell window is allowed
    EXPECT_EQ(console.cursorColumn(), 80);
    EXPECT_EQ(console.cursorRow(), 25);
}

TEST_F(ConsoleFixture, BadWindowsAreIgnored) {
    struct Bad {
        int x1, y1, x2, y2;
    };
    // One broken rule at a time: left or top below 1, right past 80, bottom past 25, left beyond
    // right, top beyond bottom; the last has a negative corner with a valid opposite one.
    const Bad bad[] = {{0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26},
                       {10, 1, 9, 25}, {1, 10, 80, 9}, {-5, -5, 3, 3}};
    // Neither the start-up window nor its top left corner, so that a rejected call which reset the
    // window or moved the cursor would show.
    console.window(2, 3, 40, 20);
    console.gotoxy(5, 6);
    for (const Bad& b : bad) {
        console.window(b.x1, b.y1, b.x2, b.y2);
        const Console::Window w = console.currentWindow();
        EXPECT_EQ(w.x1, 2) << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2;
        EXPECT_EQ(w.y1, 3);
        EXPECT_EQ(w.x2, 40);
        EXPECT_EQ(w.y2, 20);
        EXPECT_EQ(console.wherex(), 5);
        EXPECT_EQ(console.wherey(), 6);
    }
}

TEST_F(ConsoleFixture, GotoxyIsWindowRelativeAndIgnoredOutsideTheWindow) {
    console.window(1, 2, 80, 25);
    console.gotoxy(2, 12);
    EXPECT_EQ(console.cursorColumn(), 2);
    EXPECT_EQ(console.cursorRow(), 13);
    console.gotoxy(2, 24);
    EXPECT_EQ(console.cursorRow(), 25);
    // Only the first pair names its type; the braced ones after it convert to the same. {1, 25} is
    // a valid screen row but lies outside this window, which has 24 rows.
    for (auto [x, y] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 25}, {-1, 3}}) {
        console.gotoxy(x, y);
        EXPECT_EQ(console.wherex(), 2) << x << "," << y;
        EXPECT_EQ(console.wherey(), 24) << x << "," << y;
    }
}

TEST_F(ConsoleFixture, ClrscrBlanksTheWindowInCurrentColours) {
    // One character short of the full 2000, because the last one would scroll the screen and leave
    // its bottom row blank.
    console.write(std::string(80 * 25 - 1, '#'));
    console.window(10, 5, 20, 8);
    console.textcolor(14);
    console.textbackground(1);
    console.gotoxy(3, 3);
    console.clrscr();
    EXPECT_EQ(console.wherex(), 1);
    EXPECT_EQ(console.wherey(), 1);
    for (int row = 5; row <= 8; ++row) {
        for (int col = 10; col <= 20; ++col) EXPECT_EQ(console.cell(col, row), (Console::Cell{' ', 14, 1}));
        EXPECT_EQ(console.cell(9, row).ch, '#');
        EXPECT_EQ(console.cell(21, row).ch, '#');
    }
    EXPECT_EQ(console.cell(10, 4).ch, '#');
    EXPECT_EQ(console.cell(10, 9).ch, '#');
}

TEST_F(ConsoleFixture, DellineRemovesTheCursorsRowInsideTheWindow) {
    paintRows(console);
    console.window(1, 2, 80, 25);
    console.textbackground(1);
    console.gotoxy(7, 3);  // screen row 4, 'D'
    console.delline();
    EXPECT_EQ(rowText(console, 1), std::string(80, 'A'));
    // Row 3 is inside the window but above the cursor's row, so it must not move.
    EXPECT_EQ(rowText(console, 3), std::string(80, 'C'));
    EXPECT_EQ(rowText(console, 4), std::string(80, 'E'));
    // Only 79 columns are compared: this is the old row 25, which was painted without its last
    // column.
    EXPECT_EQ(rowText(console, 24, 1, 79), std::string(79, 'Y'));
    EXPECT_EQ(rowText(console, 25), std::string(80, ' '));
    EXPECT_EQ(console.cell(1, 25).bg, 1);
    EXPECT_EQ(console.wherex(), 7);  // the cursor stays
    EXPECT_EQ(console.wherey(), 3);
}

TEST_F(ConsoleFixture, DellineOnlyActsOnTheWindowsColumns) {
    for (int row = 1; row <= 5; ++row) {
        console.gotoxy(1, row);
        console.write(std::string(80, static_cast<char>('1' + row - 1)));
    }
    console.window(11, 2, 20, 4);
    // Setting the window put the cursor in its top left corner, so the row removed is screen row
    // 2, in columns 11 to 20 only.
    console.delline();
    EXPECT_EQ(rowText(console, 2, 11, 20), std::string(10, '3'));
    EXPECT_EQ(rowText(console, 3, 11, 20), std::string(10, '4'));
    EXPECT_EQ(rowText(console, 4, 11, 20), std::string(10, ' '));
    EXPECT_EQ(rowText(console, 2, 1, 10), std::string(10, '2'));
    EXPECT_EQ(rowText(console, 5), std::string(80, '5'));
}

TEST_F(ConsoleFixture, BlankScreenKeepsWindowCursorAndColours) {
    console.write("text");
    console.window(1, 2, 80, 25);
    console.textcolor(15);
    console.textbackground(1);
    console.clrscr();
    console.gotoxy(4, 5);
    const auto before = console.revision();
    console.blankScreen();
    EXPECT_GT(console.revision(), before);
    for (int row = 1; row <= 25; ++row) {
        // Blank in 7 on 0 over the whole screen, including row 1 outside the window, although the
        // current colours are 15 on 1.
        for (int col = 1; col <= 80; ++col) ASSERT_EQ(console.cell(col, row), (Console::Cell{' ', 7, 0}));
    }
    EXPECT_EQ(console.currentWindow().y1, 2);
    EXPECT_EQ(console.wherex(), 4);
    EXPECT_EQ(console.wherey(), 5);
    EXPECT_EQ(console.textColour(), 15);
    EXPECT_EQ(console.backgroundColour(), 1);
}

TEST_F(ConsoleFixture, RevisionGrowsAtEveryChangeOfCellsOrCursor) {
    // Read again before each step, so that every call has to raise the number by itself and can't
    // pass on an earlier call's rise.
    auto r = console.revision();
    console.write("a");
    EXPECT_GT(console.revision(), r);
    r = console.revision();
    console.gotoxy(5, 5);
    EXPECT_GT(console.revision(), r);
    r = console.revision();
    console.clrscr();
    EXPECT_GT(console.revision(), r);
    r = console.revision();
    // The screen is already blank here, so the deletion changes nothing visible; the revision is
    // expected to grow all the same.
    console.delline();
    EXPECT_GT(console.revision(), r);
    r = console.revision();
    console.window(2, 2, 10, 10);
    EXPECT_GT(console.revision(), r);
    r = console.revision();
    console.writeln();
    EXPECT_GT(console.revision(), r);
}

TEST_F(ConsoleFixture, CellsOutsideTheScreenReadAsBlank) {
    EXPECT_EQ(console.cell(0, 1), (Console::Cell{' ', 7, 0}));
    EXPECT_EQ(console.cell(81, 1), (Console::Cell{' ', 7, 0}));
    EXPECT_EQ(console.cell(1, 26), (Console::Cell{' ', 7, 0}));
}

// --- line input ---

struct LineCase {
    const char* name;
    std::vector<KeyEvent> keys;  // before the Enter
    std::string line;            // returned
    // Where the line ends in blanks they are left out here, as a typed blank at the end of the row
    // looks like an untouched cell.
    std::string shown;           // what row 1 shows after the prompt "> "
};

// A case is named by its name alone in test listings, not by its bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineInputCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineInputCases, TypedKeysGiveLineAndScreen) {
    const LineCase& c = GetParam();
    ReplayKeyboard keyboard(c.keys + kEnter);
    Console console(keyboard);
    console.write("> ");
    // Changed after the prompt, so that the echo's colour differs from the start-up 7 and the
    // check below means something.
    console.textcolor(14);
    EXPECT_EQ(console.readln(), c.line);
    EXPECT_EQ(rowText(console, 1, 1, 2 + static_cast<int>(c.shown.size())), "> " + c.shown);
    // Nothing may stand to the right of the expected text, as a removed character left on the
    // screen would. With nothing shown, "> " has its last non-blank at index 0, so the trimmed row
    // must be 1 long.
    EXPECT_EQ(rowTrimmed(console, 1).size(), ("> " + c.shown).find_last_not_of(' ') + 1);
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(console.cell(3 + static_cast<int>(i), 1).fg, 14) << "echo in the current colour";
    }
    EXPECT_EQ(console.wherex(), 1);  // Enter echoed as a line end
    EXPECT_EQ(console.wherey(), 2);
    EXPECT_EQ(keyboard.left(), 0u);
}

// Four editing codes in two pairs: 8 and 19 remove the last character, 27 and 1 remove the whole
// line. On an empty line the removing keys must not eat into the prompt.
const KeyEvent kBs = KeyEvent::character(8);
const KeyEvent kCtrlS = KeyEvent::character(19);
const KeyEvent kEsc = KeyEvent::character(27);
const KeyEvent kCtrlA = KeyEvent::character(1);

// The lambda makes each case's name part of the test's name, so names must be unique and made of
// letters, digits and underscores only, as Google Test requires.
INSTANTIATE_TEST_SUITE_P(
    Console, LineInputCases,
    ::testing::Values(
        LineCase{"Plain", typed("314.16"), "314.16", "314.16"},
        LineCase{"Empty", {}, "", ""},
        LineCase{"BackspaceRemovesLast", typed("ab") + std::vector{kBs} + typed("c"), "ac", "ac"},
        LineCase{"CtrlSRemovesLast", typed("ab") + std::vector{kCtrlS} + typed("c"), "ac", "ac"},
        LineCase{"BackspaceOnEmptyLine", std::vector{kBs, kBs} + typed("a"), "a", "a"},
        LineCase{"BackspaceEverything", typed("abc") + std::vector{kBs, kBs, kBs, kBs}, "", ""},
        LineCase{"EscRemovesAll", typed("abc") + std::vector{kEsc} + typed("x"), "x", "x"},
        LineCase{"CtrlARemovesAll", typed("abc") + std::vector{kCtrlA}, "", ""},
        LineCase{"ExtendedKeysIgnored",
                 typed("1") + std::vector{KeyEvent::extended(75), KeyEvent::extended(77), KeyEvent::extended(72)} +
                     typed("a"),
                 "1a", "1a"},
        LineCase{"OtherControlCodesIgnored",
                 typed("a") + std::vector{KeyEvent::character(9), KeyEvent::character(10), KeyEvent::character(127),
                                          KeyEvent::character(2), KeyEvent::character(0x1A)} +
                     typed("b"),
                 "ab", "ab"},
        LineCase{"BlanksAreKept", typed(" 5 "), " 5 ", " 5"},
        LineCase{"HighCodesArePrintable", typed("\x8A\xF8\xEA"), "\x8A\xF8\xEA", "\x8A\xF8\xEA"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ConsoleLineInput, BackspaceAfterTheEchoWrappedToTheNextRow) {
    // After the eight characters, a and b take columns 9 and 10, and c lands in row 2. The first
    // backspace clears c, the second has to step back over the row's edge to clear b; Enter then
    // goes from row 1 to row 2.
    ReplayKeyboard keyboard(typed("abc") + std::vector{kBs, kBs} + kEnter);
    Console console(keyboard);
    console.window(1, 1, 10, 3);
    console.write("12345678");
    EXPECT_EQ(console.readln(), "a");
    EXPECT_EQ(rowText(console, 1, 1, 10), "12345678a ");
    EXPECT_EQ(rowText(console, 2, 1, 10), std::string(10, ' '));
    EXPECT_EQ(console.wherex(), 1);
    EXPECT_EQ(console.wherey(), 2);
}

TEST(ConsoleLineInput, EscAfterTheEchoWrappedAndScrolled) {
    // A one-row-high question on the window's last row: the echo wraps and
    // scrolls; Esc still takes every echoed character off the screen.
    ReplayKeyboard keyboard(typed("abcdef") + std::vector{kEsc} + typed("z") + kEnter);
    Console console(keyboard);
    console.window(1, 1, 5, 3);
    console.gotoxy(1, 3);
    console.write("Q:");
    // Esc has to take back six characters over two rows, and the prompt is no longer where it was
    // written. The z must land right after "Q:" in its scrolled place.
    EXPECT_EQ(console.readln(), "z");
    // "Q:abc" scrolled up to row 2, "def" was on row 3 and is gone.
    EXPECT_EQ(rowText(console, 2, 1, 5), "Q:z  ");
    EXPECT_EQ(rowText(console, 3, 1, 5), "     ");
}

TEST(ConsoleLineInput, TakesAtMost126Characters) {
    // 131 characters are offered and the last five dropped, neither stored nor echoed: 126 fill
    // row 1 with 80 and row 2 with 46. Enter must still be accepted on the full line.
    ReplayKeyboard keyboard(typed(std::string(130, 'x')) + typed("y") + kEnter);
    Console console(keyboard);
    const std::string line = console.readln();
    EXPECT_EQ(line, std::string(126, 'x'));
    EXPECT_EQ(rowText(console, 1), std::string(80, 'x'));
    EXPECT_EQ(rowTrimmed(console, 2), std::string(46, 'x'));
    EXPECT_EQ(console.wherey(), 3);
}

TEST(ConsoleLineInput, EditingStillWorksAtTheLimit) {
    // The backspace brings the line from 126 to 125, so y fits again and z does not. On the screen
    // that is 80 in row 1, then 45 and the y in row 2.
    ReplayKeyboard keyboard(typed(std::string(126, 'x')) + std::vector{kBs} + typed("yz") + kEnter);
    Console console(keyboard);
    EXPECT_EQ(console.readln(), std::string(125, 'x') + "y");
    EXPECT_EQ(rowTrimmed(console, 2), std::string(45, 'x') + "y");
}

TEST(ConsoleLineInput, CtrlDAndCtrlFRecallThePreviousLine) {
    const KeyEvent ctrlD = KeyEvent::character(4);
    const KeyEvent ctrlF = KeyEvent::character(6);
    // Recall copies from the previous line at the position the current line has reached: Ctrl-D
    // one character, Ctrl-F all the rest. With "he" before it, "x" and Ctrl-F give "xe"; "abc" is
    // already longer than "xe", so nothing is added. After "1234", the typed 9 stands in place of
    // the 1, Ctrl-D adds 2, Ctrl-F adds 34 and the last Ctrl-D finds nothing.
    ReplayKeyboard keyboard(typed("hello") + kEnter +                           // previous: hello
                            std::vector{ctrlD, ctrlD} + kEnter +                // he
                            std::vector{ctrlF} + kEnter +                       // he (previous is "he")
                            typed("x") + std::vector{ctrlF} + kEnter +         // xe
                            typed("abc") + std::vector{ctrlD} + kEnter +       // abc (nothing further)
                            typed("1234") + kEnter +                            // 1234
                            typed("9") + std::vector{ctrlD, ctrlF, ctrlD} + kEnter);  // 9234
    Console console(keyboard);
    EXPECT_EQ(console.readln(), "hello");
    EXPECT_EQ(console.readln(), "he");
    EXPECT_EQ(console.readln(), "he");
    EXPECT_EQ(console.readln(), "xe");
    EXPECT_EQ(console.readln(), "abc");
    EXPECT_EQ(console.readln(), "1234");
    EXPECT_EQ(console.readln(), "9234");
    EXPECT_EQ(rowTrimmed(console, 7), "9234");  // the recalled characters are echoed
}

TEST(ConsoleLineInput, CtrlFStopsAtTheLimit) {
    // The q takes the place of the first of 126 characters, so Ctrl-F copies the other 125 and the
    // line ends exactly at its limit.
    ReplayKeyboard keyboard(typed(std::string(126, 'p')) + kEnter + typed("q") + std::vector{KeyEvent::character(6)} +
                            kEnter);
    Console console(keyboard);
    console.readln();
    std::string recalled = "q";  // built in place: GCC 12 -O3 misreads "q" + std::string
    recalled.append(125, 'p');
    EXPECT_EQ(console.readln(), recalled);
}

TEST(ConsoleLineInput, TraceRecordsTheLine) {
    ReplayKeyboard keyboard(typed("1") + std::vector{kBs} + typed("10") + kEnter + typed("\xF8") + kEnter);
    Console console(keyboard);
    std::ostringstream out;
    TraceLog trace(out);
    // The reads below are called on the console itself, yet they are recorded: constructing this
    // object is what ties the trace to the console, so it has to stay alive while keys are read.
    TracingConsole reads(console, trace);
    console.readln();
    console.readln();
    // The trace holds the line as finished, not the keys: the erased 1 is absent. It is UTF-8, so
    // the single code F8, the degree sign of code page 437, comes out as the two bytes C2 B0.
    EXPECT_EQ(out.str(), "readln \"10\"\nreadln \"\xC2\xB0\"\n");
}

// --- readkey ---

TEST(ConsoleReadkey, GivesCodesWithoutEchoAndSplitsExtendedKeys) {
    ReplayKeyboard keyboard({KeyEvent::character('a'), KeyEvent::extended(77), KeyEvent::character(27),
                             KeyEvent::extended(75)});
    Console console(keyboard);
    std::ostringstream out;
    TraceLog trace(out);
    TracingConsole reads(console, trace);
    EXPECT_EQ(console.readkey(), 'a');
    // An extended key takes two calls: 0 first, then its scan code. Four keys therefore need six
    // calls, and the trace has one entry for each call.
    EXPECT_EQ(console.readkey(), 0);
    EXPECT_EQ(keyboard.left(), 2u);  // the scan code came with the same key
    EXPECT_EQ(console.readkey(), 77);
    EXPECT_EQ(console.readkey(), 27);
    EXPECT_EQ(console.readkey(), 0);
    EXPECT_EQ(console.readkey(), 75);
    EXPECT_EQ(out.str(), "readkey 97\nreadkey 0\nreadkey 77\nreadkey 27\nreadkey 0\nreadkey 75\n");
    EXPECT_EQ(rowTrimmed(console, 1), "");
    EXPECT_EQ(console.wherex(), 1);
}

TEST(ConsoleReadkey, WithoutTraceNothingIsWritten) {
    ReplayKeyboard keyboard({KeyEvent::character(13)});
    Console console(keyboard);
    EXPECT_EQ(console.readkey(), 13);
}

// --- Ctrl-Break ---

void expectExit255(const std::function<void()>& action) {
    try {
        action();
        // Reached only if the action returns normally. Exceptions other than ProgramExit are not
        // caught here, so running out of keys still shows as its own failure.
        ADD_FAILURE() << "no ProgramExit";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 255);
    }
}

TEST(ConsoleBreak, AtAWrite) {
    ReplayKeyboard keyboard(typed("left over"));
    keyboard.pending = true;
    Console console(keyboard);
    console.gotoxy(5, 3);
    expectExit255([&] { console.write("abc"); });
    // The ^C appears where the text would have started, column 5. The line end that follows puts
    // the cursor at column 1 of row 4 before the exit is thrown.
    EXPECT_EQ(rowTrimmed(console, 3), "    ^C");  // the text itself is not written
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(keyboard.flushes, 1);
    EXPECT_EQ(keyboard.left(), 0u);
    EXPECT_FALSE(keyboard.pending);
}

TEST(ConsoleBreak, AtAWriteln) {
    ReplayKeyboard keyboard;
    keyboard.pending = true;
    Console console(keyboard);
    expectExit255([&] { console.writeln("abc"); });
    EXPECT_EQ(rowTrimmed(console, 1), "^C");
    // One row down, not two: the line end belongs to the ^C, and the one writeln would have made
    // is skipped along with its text.
    EXPECT_EQ(console.wherey(), 2);
}

TEST(ConsoleBreak, AtTheLastRowTheLineEndScrolls) {
    ReplayKeyboard keyboard;
    Console console(keyboard);
    console.window(1, 2, 80, 25);
    console.gotoxy(1, 24);
    console.write("x");
    // Raised only after the x is written, since a break already pending would end the test at that
    // first write.
    keyboard.pending = true;
    expectExit255([&] { console.write("y"); });
    EXPECT_EQ(rowTrimmed(console, 24), "x^C");
    EXPECT_EQ(console.cursorRow(), 25);
}

TEST(ConsoleBreak, PendingBeforeAReadkey) {
    ReplayKeyboard keyboard(typed("a"));
    keyboard.pending = true;
    Console console(keyboard);
    std::ostringstream out;
    TraceLog trace(out);
    TracingConsole reads(console, trace);
    // The break is looked at before a key is taken. The a is gone afterwards only because the
    // flush dropped it, which the empty trace confirms.
    expectExit255([&] { console.readkey(); });
    EXPECT_EQ(rowTrimmed(console, 1), "^C");
    EXPECT_EQ(keyboard.left(), 0u);
    EXPECT_EQ(out.str(), "");  // no key was read
}

TEST(ConsoleBreak, DeliveredAsAKeyEventToReadkey) {
    // Here the break arrives through waitKey as an event of its own, with nothing pending. It must
    // end the same way, and the a behind it must be flushed.
    ReplayKeyboard keyboard({KeyEvent::ctrlBreak(), KeyEvent::character('a')});
    Console console(keyboard);
    expectExit255([&] { console.readkey(); });
    EXPECT_EQ(rowTrimmed(console, 1), "^C");
    EXPECT_EQ(keyboard.flushes, 1);
    EXPECT_EQ(keyboard.left(), 0u);
}

TEST(ConsoleBreak, BeforeTheScanCodeOfAnExtendedKey) {
    ReplayKeyboard keyboard({KeyEvent::extended(77)});
    Console console(keyboard);
    EXPECT_EQ(console.readkey(), 0);
    // The scan code 77 is still held back from the call above. The break has to win over it; a
    // console that gave out 77 first would return normally and fail the check.
    keyboard.pending = true;
    expectExit255([&] { console.readkey(); });
}

TEST(ConsoleBreak, DuringLineInput) {
    ReplayKeyboard keyboard(typed("ab") + std::vector{KeyEvent::ctrlBreak()} + typed("cd") + kEnter);
    Console console(keyboard);
    std::ostringstream out;
    TraceLog trace(out);
    TracingConsole reads(console, trace);
    console.write("> ");
    expectExit255([&] { console.readln(); });
    // What was typed so far stays on the screen with the ^C right after it; "cd" and the Enter are
    // flushed and never echoed.
    EXPECT_EQ(rowTrimmed(console, 1), "> ab^C");
    EXPECT_EQ(console.wherey(), 2);
    EXPECT_EQ(keyboard.left(), 0u);
    EXPECT_EQ(out.str(), "");  // the line was not ended
}

TEST(ConsoleBreak, NoticedAtEachKeyLineInputTakes) {
    ReplayKeyboard keyboard(typed("abc") + kEnter);
    keyboard.breakAfter = 2;  // pending once "ab" has been typed
    Console console(keyboard);
    expectExit255([&] { console.readln(); });
    // The b is echoed although the break became pending as it was handed out: the console notices
    // it before it takes the next key, so c is never read.
    EXPECT_EQ(rowTrimmed(console, 1), "ab^C");
    EXPECT_EQ(keyboard.left(), 0u);
    EXPECT_EQ(keyboard.flushes, 1);
}

}  // namespace
}  // namespace ondaviva
