#include "platform/devices/console.h"

#include <algorithm>

#include "platform/devices/program_exit.h"

namespace ondaviva {
namespace {

// Key codes of line input (a PC delivers Ctrl-letter as 1-26).
constexpr int kCtrlA = 1;      // remove all
constexpr int kCtrlD = 4;      // recall one character
constexpr int kCtrlF = 6;      // recall the rest
constexpr int kBackspace = 8;  // remove the last
constexpr int kEnter = 13;
constexpr int kCtrlS = 19;     // remove the last
constexpr int kEsc = 27;       // remove all

// nextKeyCode gives an extended key as this flag plus its scan code.
constexpr int kExtended = 0x100;

bool printable(int code) { return (code >= 32 && code <= 126) || (code >= 128 && code <= 255); }

const Console::Cell kBlankCell{' ', 7, 0};

}  // namespace

Console::Console(Keyboard& keyboard) : keyboard_(keyboard) { cells_.fill(kBlankCell); }

// --- services ---

void Console::window(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || x1 > x2 || x2 > kColumns || y1 < 1 || y1 > y2 || y2 > kRows) return;
    window_ = Window{x1, y1, x2, y2};
    curX_ = 0;
    curY_ = 0;
    ++revision_;
}

// Clearing the window is output too: a Ctrl-Break that is already pending
// when a pass starts shows its "^C" on the whole screen, before the header
// bar's one-row window would scroll it away.
void Console::clrscr() {
    checkBreak();
    for (int row = window_.y1; row <= window_.y2; ++row) clearRow(row);
    curX_ = 0;
    curY_ = 0;
    ++revision_;
}

void Console::delline() {
    const int top = window_.y1 + curY_;
    for (int row = top; row < window_.y2; ++row) {
        for (int col = window_.x1; col <= window_.x2; ++col) {
            cells_[(row - 1) * kColumns + (col - 1)] = cells_[row * kColumns + (col - 1)];
        }
    }
    clearRow(window_.y2);
    ++revision_;
}

void Console::gotoxy(int x, int y) {
    const int width = window_.x2 - window_.x1 + 1;
    const int height = window_.y2 - window_.y1 + 1;
    if (x < 1 || x > width || y < 1 || y > height) return;
    curX_ = x - 1;
    curY_ = y - 1;
    ++revision_;
}

int Console::wherex() const { return curX_ + 1; }
int Console::wherey() const { return curY_ + 1; }

// As a PC's text attribute holds them: 4 bits of text colour, 3 of background.
void Console::textcolor(int colour) { fg_ = colour & 0x0F; }
void Console::textbackground(int colour) { bg_ = colour & 0x07; }

void Console::write(std::string_view text) {
    checkBreak();
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        if (c == '\r') {
            curX_ = 0;
            ++revision_;
        } else if (c == '\n') {
            // A line feed keeps the column, as on a PC; writeln ends lines.
            const int column = curX_;
            newLine();
            curX_ = column;
        } else {
            putChar(c);
        }
    }
}

void Console::writeln(std::string_view text) {
    write(text);
    newLine();
}

std::string Console::readln() {
    std::string line;
    for (;;) {
        const int code = nextKeyCode();
        if (code == kEnter) break;
        if (printable(code)) {
            if (static_cast<int>(line.size()) < kLineLimit) {
                line += static_cast<char>(code);
                echo(static_cast<std::uint8_t>(code));
            }
        } else if (code == kBackspace || code == kCtrlS) {
            eraseLast(line);
        } else if (code == kEsc || code == kCtrlA) {
            while (!line.empty()) eraseLast(line);
        } else if (code == kCtrlD || code == kCtrlF) {
            do {
                if (line.size() >= previousLine_.size() || static_cast<int>(line.size()) >= kLineLimit) break;
                const char c = previousLine_[line.size()];
                line += c;
                echo(static_cast<std::uint8_t>(c));
            } while (code == kCtrlF);
        }
        // Extended keys and other control codes are ignored.
    }
    newLine();
    previousLine_ = line;
    if (readListener_ != nullptr) readListener_->lineRead(line);
    return line;
}

int Console::readkey() {
    int code = 0;
    if (pendingScan_ >= 0) {
        checkBreak();
        code = pendingScan_;
        pendingScan_ = -1;
    } else {
        code = nextKeyCode();
        if (code & kExtended) {
            pendingScan_ = code & 0xFF;
            code = 0;
        }
    }
    if (readListener_ != nullptr) readListener_->keyRead(code);
    return code;
}

// --- for the platform and the backends ---

void Console::checkBreak() {
    if (!keyboard_.breakPending()) return;
    keyboard_.flush();
    putChar('^');
    putChar('C');
    newLine();
    throw ProgramExit{255};
}

void Console::blankScreen() {
    cells_.fill(kBlankCell);
    ++revision_;
}

const Console::Cell& Console::cell(int column, int row) const {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return kBlankCell;
    return cells_[(row - 1) * kColumns + (column - 1)];
}

std::span<const Console::Cell, Console::kColumns> Console::rowCells(int row) const {
    static const std::array<Cell, kColumns> kBlankRow{};
    if (row < 1 || row > kRows) return kBlankRow;
    return std::span<const Cell, kColumns>(cells_.data() + (row - 1) * kColumns, kColumns);
}

int Console::cursorColumn() const { return window_.x1 + curX_; }
int Console::cursorRow() const { return window_.y1 + curY_; }

// --- inner working ---

// Writes one glyph at the cursor; the cursor wraps at once after the window's
// last column, so a glyph in the bottom right corner scrolls the window.
void Console::putChar(std::uint8_t c) {
    cells_[(cursorRow() - 1) * kColumns + (cursorColumn() - 1)] = Cell{c, static_cast<std::uint8_t>(fg_),
                                                                       static_cast<std::uint8_t>(bg_)};
    ++revision_;
    if (++curX_ > window_.x2 - window_.x1) newLine();
}

void Console::newLine() {
    curX_ = 0;
    if (++curY_ > window_.y2 - window_.y1) {
        scrollUp();
        curY_ = window_.y2 - window_.y1;
    }
    ++revision_;
}

void Console::scrollUp() {
    for (int row = window_.y1; row < window_.y2; ++row) {
        for (int col = window_.x1; col <= window_.x2; ++col) {
            cells_[(row - 1) * kColumns + (col - 1)] = cells_[row * kColumns + (col - 1)];
        }
    }
    clearRow(window_.y2);
    ++revision_;
}

// Blanks the window's part of a screen row in the current colours.
void Console::clearRow(int screenRow) {
    const Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    const auto begin = cells_.begin() + (screenRow - 1) * kColumns + (window_.x1 - 1);
    std::fill(begin, begin + (window_.x2 - window_.x1 + 1), blank);
    ++revision_;
}

void Console::echo(std::uint8_t c) { putChar(c); }

// Removes the last character of the line being typed, and its echo: the
// cursor steps back one cell (to the end of the row above when the echo had
// wrapped) and the cell is blanked in the current colours.
void Console::eraseLast(std::string& line) {
    if (line.empty()) return;
    line.pop_back();
    if (curX_ > 0) {
        --curX_;
    } else if (curY_ > 0) {
        --curY_;
        curX_ = window_.x2 - window_.x1;
    } else {
        return;  // the echo has scrolled out of the window
    }
    cells_[(cursorRow() - 1) * kColumns + (cursorColumn() - 1)] = Cell{' ', static_cast<std::uint8_t>(fg_),
                                                                       static_cast<std::uint8_t>(bg_)};
    ++revision_;
}

int Console::nextKeyCode() {
    checkBreak();
    const KeyEvent key = keyboard_.waitKey();
    if (key.kind == KeyEvent::Kind::Break) {
        keyboard_.flush();
        putChar('^');
        putChar('C');
        newLine();
        throw ProgramExit{255};
    }
    if (key.ch == 0) return kExtended | key.scan;
    return key.ch;
}

}  // namespace ondaviva
