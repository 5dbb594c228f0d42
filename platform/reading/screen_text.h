#pragma once

// What the screen says, as text: the page keeps a text layer of it for
// screen readers, and the page and the window announce what changes. On the text screen that is the console's cells; on a
// graph screen the strings the program drew and that are still on show,
// which NotingGraphics notes as they pass to the drawing services.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/graphics.h"

namespace ondaviva {

class Console;

// A string on the graph screen: where it was drawn and its CP437 text.
struct ShownText {
    int x = 0, y = 0;
    bool vertical = false;
    int colour = 0;
    std::string text;
    bool operator==(const ShownText&) const = default;
};

// Passes every call on to the inner services and keeps the strings on
// show: a string drawn at a place replaces the one drawn there before, a
// bar covering a string's starting point clears it, and opening or closing
// the surface clears them all.
class NotingGraphics final : public Graphics {
public:
    explicit NotingGraphics(Graphics& inner) : inner_(inner) {}

    // The strings on show, in the order they were drawn.
    const std::vector<ShownText>& shown() const { return shown_; }
    // Grows at every change of shown().
    std::uint64_t revision() const { return revision_; }
    // The graphics surface is open (between initgraph and closegraph).
    bool open() const { return open_; }

    void initgraph(int driver, int mode, std::string_view driverPath) override;
    void closegraph() override;
    void setcolor(int colour) override;
    void setlinestyle(int style, unsigned pattern, int thickness) override;
    void setfillstyle(int pattern, int colour) override;
    void bar(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void putpixel(int x, int y, int colour) override;
    void circle(int x, int y, int radius) override;
    void arc(int x, int y, int startAngle, int endAngle, int radius) override;
    void settextstyle(int font, int direction, int size) override;
    void outtextxy(int x, int y, std::string_view text) override;
    int textwidth(std::string_view text) override;
    unsigned imagesize(int x1, int y1, int x2, int y2) override;
    void getimage(int x1, int y1, int x2, int y2, void* buffer) override;
    void putimage(int x, int y, const void* buffer, int mode) override;

private:
    void clear();

    Graphics& inner_;
    std::vector<ShownText> shown_;
    int colour_ = 15;
    bool vertical_ = false;
    bool open_ = false;
    std::uint64_t revision_ = 0;
};

// The rows of the text screen in UTF-8, top to bottom, without their
// trailing blanks.
std::vector<std::string> textScreenRows(const Console& console);

// Which part of a graph screen a point belongs to (a number the page names),
// given by the program that knows its screens' layout.
using ScreenAreaOf = int (*)(int x, int y);

// One reading of the screen, for the page's text layer.
struct ScreenReading {
    struct Line {
        int area = 0;  // text screen: 0
        int x = 0, y = 0;  // text screen: the screen column and row, from 1
        std::string text;  // UTF-8
        bool operator==(const Line&) const = default;
    };
    bool graphics = false;
    std::vector<Line> lines;  // in reading order: by area, then top to bottom, left to right
    int cursorColumn = 0, cursorRow = 0;  // text screen, from 1
    // Text screen: where the answer being typed begins (the cursor's place
    // when the question was asked).
    int askedColumn = 0, askedRow = 0;
    // Text screen: the answer just given was refused (the screen is again
    // what it was when the question was asked).
    bool refused = false;
    bool operator==(const ScreenReading&) const = default;
};

// Reads the screen at each wait for a key and tells a refused answer: after
// Enter, the text screen back to what it was when that answer began.
class ScreenReader {
public:
    ScreenReader(const Console& console, const NotingGraphics& graphics, ScreenAreaOf areaOf)
        : console_(console), graphics_(graphics), areaOf_(areaOf) {}

    // The screen now; graphics: the graph screen is on show.
    ScreenReading read(bool graphics);
    // The key the wait gave the program (its character code, 0 for an
    // extended key).
    void keyGiven(int code) { afterEnter_ = afterEnter_ || code == '\r'; }

private:
    const Console& console_;
    const NotingGraphics& graphics_;
    ScreenAreaOf areaOf_;
    bool afterEnter_ = false;
    bool fresh_ = true;  // no question asked on this text screen yet
    std::vector<std::string> asked_;
    int askedColumn_ = 0, askedRow_ = 0;
};

}  // namespace ondaviva
