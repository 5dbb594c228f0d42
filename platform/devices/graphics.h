#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ondaviva {

// The graphics services the graph screens draw through: a 640x480 surface in
// the 16 standard colours, with the operations and argument orders the
// program calls. Texts are CP437 bytes. Implemented in software
// (software_graphics.h) and decorated by the trace (tracing_graphics.h).
class Graphics {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    virtual ~Graphics() = default;

    virtual void initgraph(int driver, int mode, std::string_view driverPath) = 0;
    virtual void closegraph() = 0;
    virtual void setcolor(int colour) = 0;
    virtual void setlinestyle(int style, unsigned pattern, int thickness) = 0;
    virtual void setfillstyle(int pattern, int colour) = 0;
    virtual void bar(int x1, int y1, int x2, int y2) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    virtual void putpixel(int x, int y, int colour) = 0;
    virtual void circle(int x, int y, int radius) = 0;
    virtual void arc(int x, int y, int startAngle, int endAngle, int radius) = 0;
    virtual void settextstyle(int font, int direction, int size) = 0;
    virtual void outtextxy(int x, int y, std::string_view text) = 0;
    virtual int textwidth(std::string_view text) = 0;
    virtual unsigned imagesize(int x1, int y1, int x2, int y2) = 0;
    virtual void getimage(int x1, int y1, int x2, int y2, void* buffer) = 0;
    virtual void putimage(int x, int y, const void* buffer, int mode) = 0;
};

}  // namespace ondaviva
