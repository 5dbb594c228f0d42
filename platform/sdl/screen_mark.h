#pragma once

// Header-only so the tests of the shared platform can use it.
//
// Without a window nobody sees the text screen, but the last words of a run
// (the graphics error, the "^C" of Ctrl-Break) must still reach the user. A
// mark remembers the screen at the moment the run could not go on; what the
// program wrote after it is then read back from the cells.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices/console.h"

namespace ondaviva {

class ScreenMark {
public:
    void set(const Console& console);
    bool isSet() const { return set_; }
    // The text written at and after the mark, CP437, one entry per screen
    // row from the mark's row to the cursor's row, trailing blanks removed
    // (so after a final line end the last entry is empty).
    std::vector<std::string> linesWrittenSince(const Console& console) const;

private:
    int scrolledBy(const Console& console) const;

    bool set_ = false;
    std::array<Console::Cell, Console::kColumns * Console::kRows> cells_{};
    Console::Window window_{};
    int column_ = 1;
    int row_ = 1;
};

namespace screen_mark_detail {

inline std::size_t cellIndex(int column, int row) {
    return static_cast<std::size_t>(row - 1) * Console::kColumns +
           static_cast<std::size_t>(column - 1);
}

}  // namespace screen_mark_detail

inline void ScreenMark::set(const Console& console) {
    for (int row = 1; row <= Console::kRows; ++row)
        for (int column = 1; column <= Console::kColumns; ++column)
            cells_[screen_mark_detail::cellIndex(column, row)] = console.cell(column, row);
    window_ = console.currentWindow();
    column_ = std::clamp(console.cursorColumn(), window_.x1, window_.x2 + 1);
    row_ = std::clamp(console.cursorRow(), window_.y1, window_.y2);
    set_ = true;
}

// Writing below the window's bottom row scrolls the window up; the rows the
// mark saw before its cursor are then found that many rows higher. The
// smallest shift under which they still match is taken.
inline int ScreenMark::scrolledBy(const Console& console) const {
    for (int shift = 0; shift <= row_ - window_.y1; ++shift) {
        bool same = true;
        for (int row = window_.y1 + shift; same && row <= row_; ++row) {
            const int lastColumn = row == row_ ? column_ - 1 : window_.x2;
            for (int column = window_.x1; same && column <= lastColumn; ++column)
                same = cells_[screen_mark_detail::cellIndex(column, row)].ch ==
                       console.cell(column, row - shift).ch;
        }
        if (same) return shift;
    }
    return row_ - window_.y1;  // everything before the mark has scrolled away
}

inline std::vector<std::string> ScreenMark::linesWrittenSince(const Console& console) const {
    if (!set_) return {};
    const Console::Window now = console.currentWindow();
    const int endRow = std::clamp(console.cursorRow(), window_.y1, window_.y2);
    const int endColumn = std::clamp(console.cursorColumn(), window_.x1, window_.x2 + 1);
    const int startRow = row_ - scrolledBy(console);
    if (now.x1 != window_.x1 || now.x2 != window_.x2 || endRow < startRow) return {};
    std::vector<std::string> lines;
    for (int row = startRow; row <= endRow; ++row) {
        const int first = row == startRow ? column_ : window_.x1;
        const int last = row == endRow ? endColumn - 1 : window_.x2;
        std::string line;
        for (int column = first; column <= last; ++column)
            line += static_cast<char>(console.cell(column, row).ch);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace ondaviva
