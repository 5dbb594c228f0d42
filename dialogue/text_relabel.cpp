#include "dialogue/text_relabel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/console.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

using Cell = Console::Cell;
constexpr int kColumns = Console::kColumns;

// The first column (from 1) where row holds text at its place, or 0.
int foundAt(std::span<const Cell, kColumns> row, const PlacedText& place, const std::string& text) {
    const int length = static_cast<int>(text.size());
    const int start = place.endsAtColumn ? place.column - length + 1 : place.column;
    if (length == 0 || start < 1 || start + length - 1 > kColumns) return 0;
    for (int i = 0; i < length; ++i)
        if (row[start - 1 + i].ch != static_cast<std::uint8_t>(text[i])) return 0;
    return start;
}

struct Rewrite {
    int row;
    int start;      // first column of the old text
    int oldLength;  // its length
    std::string text;
    bool endsAtColumn;
};

// The rewrite of one place, if the screen shows the text there in some language.
std::optional<Rewrite> rewriteOf(const Console& console, const PlacedText& place) {
    const auto row = console.rowCells(place.screenRow);
    std::vector<std::string> shown{shownCp437(place.msgid, nullptr)};
    for (const Catalogue* c : usedCatalogues()) shown.push_back(shownCp437(place.msgid, c));
    const std::string now = trCp437(place.msgid);
    for (const std::string& old : shown) {
        if (old == now) continue;
        if (const int start = foundAt(row, place, old))
            return Rewrite{place.screenRow, start, static_cast<int>(old.size()), now, place.endsAtColumn};
    }
    return std::nullopt;
}

}  // namespace

void relabelTextScreen(Console& console, std::span<const PlacedText> texts) {
    const Console::Window window = console.currentWindow();
    int cursorColumn = console.cursorColumn(), cursorRow = console.cursorRow();
    const int fg = console.textColour(), bg = console.backgroundColour();
    console.window(1, 1, kColumns, Console::kRows);
    for (const PlacedText& place : texts) {
        const auto rewrite = rewriteOf(console, place);
        if (!rewrite) continue;
        const auto old = console.rowCells(rewrite->row);
        const std::vector<Cell> before(old.begin(), old.end());
        // The row as it is to be: the text in the colours its first letter
        // had, then the rest of the row moved along, blanks at its end.
        const Cell colours = before[rewrite->start - 1];
        std::vector<Cell> after;
        int firstChanged = rewrite->start;
        int shift = 0;
        if (rewrite->endsAtColumn) {
            // The new text ends where the old one did; the old one's cells
            // before it become blanks of its colours.
            const int end = rewrite->start + rewrite->oldLength - 1;
            const int length = std::min(static_cast<int>(rewrite->text.size()), end);
            const int start = end - length + 1;
            after = before;
            for (int column = rewrite->start; column < start; ++column)
                after[column - 1] = {' ', colours.fg, colours.bg};
            for (int i = 0; i < length; ++i)
                after[start - 1 + i] = {static_cast<std::uint8_t>(rewrite->text[rewrite->text.size() - length + i]),
                                        colours.fg, colours.bg};
            firstChanged = std::min(start, rewrite->start);
        } else {
            after.assign(before.begin(), before.begin() + (rewrite->start - 1));
            for (char ch : rewrite->text) after.push_back({static_cast<std::uint8_t>(ch), colours.fg, colours.bg});
            after.insert(after.end(), before.begin() + (rewrite->start - 1 + rewrite->oldLength), before.end());
            const Cell blank{' ', before.back().fg, before.back().bg};
            after.resize(kColumns, blank);
            shift = static_cast<int>(rewrite->text.size()) - rewrite->oldLength;
        }
        for (int column = firstChanged; column <= kColumns; ++column) {
            const Cell& cell = after[column - 1];
            if (cell == before[column - 1]) continue;
            // The bottom right corner is never written: it would scroll the screen.
            if (rewrite->row == Console::kRows && column == kColumns) continue;
            console.gotoxy(column, rewrite->row);
            console.textcolor(cell.fg);
            console.textbackground(cell.bg);
            console.write(std::string(1, static_cast<char>(cell.ch)));
        }
        if (shift != 0 && cursorRow == rewrite->row && cursorColumn >= rewrite->start + rewrite->oldLength)
            cursorColumn = std::clamp(cursorColumn + shift, 1, kColumns);
    }
    console.window(window.x1, window.y1, window.x2, window.y2);
    console.gotoxy(cursorColumn - window.x1 + 1, cursorRow - window.y1 + 1);
    console.textcolor(fg);
    console.textbackground(bg);
}

}  // namespace ondaviva
