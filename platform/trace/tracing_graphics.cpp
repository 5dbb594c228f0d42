#include "platform/trace/tracing_graphics.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "platform/trace/trace_log.h"

namespace ondaviva {
namespace {

// A long walk writes millions of these: composed in one buffer, each
// number written in place.
std::string fields(std::string_view name, std::initializer_list<long long> numbers) {
    char line[256];  // a name and at most six numbers of 20 digits
    char* at = std::copy(name.begin(), name.begin() + std::min<std::size_t>(name.size(), 64), line);
    for (long long n : numbers) {
        *at++ = ' ';
        at = std::to_chars(at, line + sizeof line, n).ptr;
    }
    return std::string(line, at);
}

std::string withText(std::string head, std::string_view cp437) {
    return head + ' ' + TraceLog::json(cp437);
}

// A function's call is written after it returned, with its result; if it
// ends the run instead, the call is still written, without a result.
template <typename Call>
auto traced(TraceLog& trace, const std::string& head, Call call) {
    try {
        auto result = call();
        trace.line(head + ' ' + std::to_string(result));
        return result;
    } catch (...) {
        trace.line(head);
        throw;
    }
}

}  // namespace

void TracingGraphics::initgraph(int driver, int mode, std::string_view driverPath) {
    trace_.line(withText(fields("initgraph", {driver, mode}), driverPath));
    inner_.initgraph(driver, mode, driverPath);
}

void TracingGraphics::closegraph() {
    trace_.line("closegraph");
    inner_.closegraph();
}

void TracingGraphics::setcolor(int colour) {
    trace_.line(fields("setcolor", {colour}));
    inner_.setcolor(colour);
}

void TracingGraphics::setlinestyle(int style, unsigned pattern, int thickness) {
    trace_.line(fields("setlinestyle", {style, pattern, thickness}));
    inner_.setlinestyle(style, pattern, thickness);
}

void TracingGraphics::setfillstyle(int pattern, int colour) {
    trace_.line(fields("setfillstyle", {pattern, colour}));
    inner_.setfillstyle(pattern, colour);
}

void TracingGraphics::bar(int x1, int y1, int x2, int y2) {
    trace_.line(fields("bar", {x1, y1, x2, y2}));
    inner_.bar(x1, y1, x2, y2);
}

void TracingGraphics::line(int x1, int y1, int x2, int y2) {
    trace_.line(fields("line", {x1, y1, x2, y2}));
    inner_.line(x1, y1, x2, y2);
}

void TracingGraphics::putpixel(int x, int y, int colour) {
    trace_.line(fields("putpixel", {x, y, colour}));
    inner_.putpixel(x, y, colour);
}

void TracingGraphics::circle(int x, int y, int radius) {
    trace_.line(fields("circle", {x, y, radius}));
    inner_.circle(x, y, radius);
}

void TracingGraphics::arc(int x, int y, int startAngle, int endAngle, int radius) {
    trace_.line(fields("arc", {x, y, startAngle, endAngle, radius}));
    inner_.arc(x, y, startAngle, endAngle, radius);
}

void TracingGraphics::settextstyle(int font, int direction, int size) {
    trace_.line(fields("settextstyle", {font, direction, size}));
    inner_.settextstyle(font, direction, size);
}

void TracingGraphics::outtextxy(int x, int y, std::string_view text) {
    trace_.line(withText(fields("outtextxy", {x, y}), text));
    inner_.outtextxy(x, y, text);
}

int TracingGraphics::textwidth(std::string_view text) {
    return traced(trace_, withText("textwidth", text), [&] { return inner_.textwidth(text); });
}

unsigned TracingGraphics::imagesize(int x1, int y1, int x2, int y2) {
    return traced(trace_, fields("imagesize", {x1, y1, x2, y2}),
                  [&] { return inner_.imagesize(x1, y1, x2, y2); });
}

void TracingGraphics::getimage(int x1, int y1, int x2, int y2, void* buffer) {
    trace_.line(fields("getimage", {x1, y1, x2, y2}));
    inner_.getimage(x1, y1, x2, y2, buffer);
}

void TracingGraphics::putimage(int x, int y, const void* buffer, int mode) {
    trace_.line(fields("putimage", {x, y, mode}));
    inner_.putimage(x, y, buffer, mode);
}

}  // namespace ondaviva
