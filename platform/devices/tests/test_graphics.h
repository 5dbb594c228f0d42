#pragma once

// Graphics for tests that look at the calls, not the picture: nothing is
// drawn, every character measures 6 pixels, and an image block is the size
// of the cross cursor's 21x21 square.
#include <string_view>

#include "platform/devices/graphics.h"

namespace ondaviva::testing {

class BlankGraphics : public Graphics {
public:
    static constexpr int kCharWidth = 6;
    static constexpr unsigned kBlockBytes = 4 + 21 * 21;
    void initgraph(int, int, std::string_view) override {}
    void closegraph() override {}
    void setcolor(int) override {}
    void setlinestyle(int, unsigned, int) override {}
    void setfillstyle(int, int) override {}
    void bar(int, int, int, int) override {}
    void line(int, int, int, int) override {}
    void putpixel(int, int, int) override {}
    void circle(int, int, int) override {}
    void arc(int, int, int, int, int) override {}
    void settextstyle(int, int, int) override {}
    void outtextxy(int, int, std::string_view) override {}
    int textwidth(std::string_view text) override { return kCharWidth * int(text.size()); }
    unsigned imagesize(int, int, int, int) override { return kBlockBytes; }
    void getimage(int, int, int, int, void*) override {}
    void putimage(int, int, const void*, int) override {}
};

}  // namespace ondaviva::testing
