#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/devices/keyboard.h"

namespace ondaviva {

// The 80x25 colour text console: cells, window, cursor, colours, text output
// with wrap and scroll, line input with its editing keys, and readkey. One
// implementation for every backend: a backend only shows the cells (through
// cell(), cursor position and revision()) and delivers keys (Keyboard).
class Console {
public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    static constexpr int kLineLimit = 126;  // characters taken by line input

    struct Cell {
        std::uint8_t ch = ' ';  // CP437
        std::uint8_t fg = 7;    // 0-15
        std::uint8_t bg = 0;    // 0-7
        bool operator==(const Cell&) const = default;
    };

    // Window in screen columns and rows, from 1, inclusive.
    struct Window {
        int x1 = 1, y1 = 1, x2 = kColumns, y2 = kRows;
    };

    explicit Console(Keyboard& keyboard);

    // Told of what the program reads: each line readln gives and each code
    // readkey gives (the run's trace: TracingConsole, platform/trace/).
    class ReadListener {
    public:
        virtual ~ReadListener() = default;
        virtual void lineRead(std::string_view line) = 0;
        virtual void keyRead(int code) = 0;
    };
    // Optional (nullptr: none).
    void setReadListener(ReadListener* listener) { readListener_ = listener; }

    // --- services the program uses ---
    void window(int x1, int y1, int x2, int y2);
    void clrscr();
    void delline();
    void gotoxy(int x, int y);  // window-relative, from 1
    int wherex() const;         // window-relative cursor column
    int wherey() const;         // window-relative cursor row
    void textcolor(int colour);
    void textbackground(int colour);
    void write(std::string_view text);  // CP437 bytes
    void writeln(std::string_view text = {});
    // Reads one line with echo (without its line end). CP437 bytes.
    std::string readln();
    // One key without echo; an extended key gives 0, then its scan code.
    int readkey();

    // --- for the platform and the backends ---
    // Acts on a pending Ctrl-Break: empties the keyboard buffer, writes "^C"
    // and a line end at the cursor and throws ProgramExit{255}.
    void checkBreak();
    // The display came back to text mode (graphics surface closed): the
    // screen is blank (light grey on black); window, cursor and colours stay.
    void blankScreen();

    const Cell& cell(int column, int row) const;  // screen position, from 1
    // The cells of screen row `row` (from 1), left to right; blank ones for a row off the screen.
    std::span<const Cell, kColumns> rowCells(int row) const;
    Window currentWindow() const { return window_; }
    int cursorColumn() const;  // screen column of the cursor, from 1
    int cursorRow() const;     // screen row of the cursor, from 1
    int textColour() const { return fg_; }
    int backgroundColour() const { return bg_; }
    // Grows at every change of the cells or the cursor (for redraw decisions).
    std::uint64_t revision() const { return revision_; }

private:
    void putChar(std::uint8_t c);
    void newLine();
    void scrollUp();
    void clearRow(int screenRow);
    void echo(std::uint8_t c);
    void eraseLast(std::string& line);
    int nextKeyCode();  // one key code, acting on Ctrl-Break

    Keyboard& keyboard_;
    ReadListener* readListener_ = nullptr;
    std::array<Cell, kColumns * kRows> cells_{};
    Window window_{};
    int curX_ = 0;  // window-relative, from 0
    int curY_ = 0;
    int fg_ = 7;
    int bg_ = 0;
    int pendingScan_ = -1;  // scan code of an extended key not yet delivered
    std::string previousLine_;
    std::uint64_t revision_ = 0;
};

}  // namespace ondaviva
