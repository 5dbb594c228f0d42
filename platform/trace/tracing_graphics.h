#pragma once

#include <string>

#include "platform/devices/graphics.h"

namespace ondaviva {

class TraceLog;

// Writes one trace line per graphics call (name, arguments in call order,
// texts as JSON strings, buffers left out, a result as the last field) and
// passes the call on to the inner services.
class TracingGraphics final : public Graphics {
public:
    TracingGraphics(Graphics& inner, TraceLog& trace) : inner_(inner), trace_(trace) {}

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
    Graphics& inner_;
    TraceLog& trace_;
};

}  // namespace ondaviva
