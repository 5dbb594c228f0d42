#include "platform/reading/screen_text.h"

#include <algorithm>
#include <tuple>

#include "platform/devices/console.h"
#include "platform/text/cp437.h"

namespace ondaviva {

namespace {
constexpr int kVertical = 1;  // settextstyle's direction for upright text
}  // namespace

void NotingGraphics::clear() {
    if (!shown_.empty()) ++revision_;
    shown_.clear();
}

void NotingGraphics::initgraph(int driver, int mode, std::string_view driverPath) {
    clear();
    open_ = true;
    inner_.initgraph(driver, mode, driverPath);
}

void NotingGraphics::closegraph() {
    clear();
    open_ = false;
    inner_.closegraph();
}

void NotingGraphics::setcolor(int colour) {
    colour_ = colour;
    inner_.setcolor(colour);
}

void NotingGraphics::setlinestyle(int style, unsigned pattern, int thickness) {
    inner_.setlinestyle(style, pattern, thickness);
}

void NotingGraphics::setfillstyle(int pattern, int colour) {
    inner_.setfillstyle(pattern, colour);
}

void NotingGraphics::bar(int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    const auto covered = std::remove_if(shown_.begin(), shown_.end(), [&](const ShownText& s) {
        return s.x >= left && s.x <= right && s.y >= top && s.y <= bottom;
    });
    if (covered != shown_.end()) {
        shown_.erase(covered, shown_.end());
        ++revision_;
    }
    inner_.bar(x1, y1, x2, y2);
}

void NotingGraphics::line(int x1, int y1, int x2, int y2) {
    inner_.line(x1, y1, x2, y2);
}

void NotingGraphics::putpixel(int x, int y, int colour) {
    inner_.putpixel(x, y, colour);
}

void NotingGraphics::circle(int x, int y, int radius) {
    inner_.circle(x, y, radius);
}

void NotingGraphics::arc(int x, int y, int startAngle, int endAngle, int radius) {
    inner_.arc(x, y, startAngle, endAngle, radius);
}

void NotingGraphics::settextstyle(int font, int direction, int size) {
    vertical_ = direction == kVertical;
    inner_.settextstyle(font, direction, size);
}

void NotingGraphics::outtextxy(int x, int y, std::string_view text) {
    inner_.outtextxy(x, y, text);
    ShownText drawn{x, y, vertical_, colour_, std::string(text)};
    const auto same = std::find_if(shown_.begin(), shown_.end(), [&](const ShownText& s) {
        return s.x == x && s.y == y && s.vertical == drawn.vertical;
    });
    bool changed = false;
    if (same != shown_.end()) {
        if (*same == drawn) return;
        shown_.erase(same);
        changed = true;
    }
    // A string of blanks draws nothing.
    if (drawn.text.find_first_not_of(' ') != std::string::npos) {
        shown_.push_back(std::move(drawn));
        changed = true;
    }
    if (changed) ++revision_;
}

int NotingGraphics::textwidth(std::string_view text) {
    return inner_.textwidth(text);
}

unsigned NotingGraphics::imagesize(int x1, int y1, int x2, int y2) {
    return inner_.imagesize(x1, y1, x2, y2);
}

void NotingGraphics::getimage(int x1, int y1, int x2, int y2, void* buffer) {
    inner_.getimage(x1, y1, x2, y2, buffer);
}

// A block put back (the cross cursor's saved square) restores what was
// under it, strings included: nothing changes among those on show.
void NotingGraphics::putimage(int x, int y, const void* buffer, int mode) {
    inner_.putimage(x, y, buffer, mode);
}

std::vector<std::string> textScreenRows(const Console& console) {
    std::vector<std::string> rows;
    rows.reserve(Console::kRows);
    for (int row = 1; row <= Console::kRows; ++row) {
        // Written in place: a call that may throw costs the page a trip out
        // of its code and back, and this runs for every cell of the screen.
        const auto cells = console.rowCells(row);
        std::string cp437(cells.size(), ' ');
        std::size_t at = 0;
        for (const Console::Cell& cell : cells) cp437[at++] = static_cast<char>(cell.ch);
        // A blank cell and a NUL one both show nothing.
        const std::size_t end = cp437.find_last_not_of(std::string_view(" \0", 2));
        cp437.resize(end == std::string::npos ? 0 : end + 1);
        rows.push_back(fromCp437(cp437));
    }
    return rows;
}

ScreenReading ScreenReader::read(bool graphics) {
    ScreenReading reading;
    reading.graphics = graphics;
    if (graphics) {
        for (const ShownText& s : graphics_.shown())
            reading.lines.push_back({areaOf_ ? areaOf_(s.x, s.y) : 0, s.x, s.y, fromCp437(s.text)});
        std::stable_sort(reading.lines.begin(), reading.lines.end(),
                         [](const ScreenReading::Line& a, const ScreenReading::Line& b) {
                             return std::tie(a.area, a.y, a.x) < std::tie(b.area, b.y, b.x);
                         });
        // The next text screen asks its questions afresh.
        fresh_ = true;
        afterEnter_ = false;
        return reading;
    }
    std::vector<std::string> rows = textScreenRows(console_);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty()) reading.lines.push_back({0, 1, static_cast<int>(i) + 1, rows[i]});
    reading.cursorColumn = console_.cursorColumn();
    reading.cursorRow = console_.cursorRow();
    const bool sameAsAsked = !fresh_ && rows == asked_ && reading.cursorColumn == askedColumn_ &&
                             reading.cursorRow == askedRow_;
    if (fresh_ || afterEnter_) {
        reading.refused = afterEnter_ && sameAsAsked;
        asked_ = std::move(rows);
        askedColumn_ = reading.cursorColumn;
        askedRow_ = reading.cursorRow;
    }
    reading.askedColumn = askedColumn_;
    reading.askedRow = askedRow_;
    fresh_ = false;
    afterEnter_ = false;
    return reading;
}

}  // namespace ondaviva
