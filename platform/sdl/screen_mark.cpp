#include "platform/sdl/screen_mark.h"

#include <algorithm>
#include <utility>

namespace ondaviva {
namespace {

std::size_t cellIndex(int column, int row) {
    return static_cast<std::size_t>(row - 1) * Console::kColumns + static_cast<std::size_t>(column - 1);
}

}  // namespace

void ScreenMark::set(const Console& console) {
    for (int row = 1; row <= Console::kRows; ++row)
        for (int column = 1; column <= Console::kColumns; ++column)
            cells_[cellIndex(column, row)] = console.cell(column, row);
    window_ = console.currentWindow();
    column_ = std::clamp(console.cursorColumn(), window_.x1, window_.x2 + 1);
    row_ = std::clamp(console.cursorRow(), window_.y1, window_.y2);
    set_ = true;
}

// Writing below the window's bottom row scrolls the window up; the rows the
// mark saw before its cursor are then found that many rows higher. The
// smallest shift under which they still match is taken.
int ScreenMark::scrolledBy(const Console& console) const {
    for (int shift = 0; shift <= row_ - window_.y1; ++shift) {
        bool same = true;
        for (int row = window_.y1 + shift; same && row <= row_; ++row) {
            const int lastColumn = row == row_ ? column_ - 1 : window_.x2;
            for (int column = window_.x1; same && column <= lastColumn; ++column)
                same = cells_[cellIndex(column, row)].ch == console.cell(column, row - shift).ch;
        }
        if (same) return shift;
    }
    return row_ - window_.y1;  // everything before the mark has scrolled away
}

std::vector<std::string> ScreenMark::linesWrittenSince(const Console& console) const {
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
