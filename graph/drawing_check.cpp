// A screen is tried on a graphics that draws nothing and only checks the
// coordinates it is handed, under a watch over the plot mappings.
#include "graph/drawing_check.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

#include "graph/cross_cursor.h"

namespace ondaviva {

namespace {

class CoordinateCheck final : public Graphics {
public:
    bool allFit() const { return allFit_; }

    void initgraph(int, int, std::string_view) override {}
    void closegraph() override {}
    void setcolor(int) override {}
    void setlinestyle(int, unsigned, int) override {}
    void setfillstyle(int, int) override {}
    void bar(int x1, int y1, int x2, int y2) override { take({x1, y1, x2, y2}); }
    void line(int x1, int y1, int x2, int y2) override { take({x1, y1, x2, y2}); }
    void putpixel(int x, int y, int) override { take({x, y}); }
    void circle(int x, int y, int radius) override { take({x, y, radius}); }
    void arc(int x, int y, int, int, int radius) override { take({x, y, radius}); }
    void settextstyle(int, int, int) override {}
    void outtextxy(int x, int y, std::string_view) override { take({x, y}); }
    // Text widths only centre captions on fixed points; 0 serves.
    int textwidth(std::string_view) override { return 0; }
    unsigned imagesize(int x1, int y1, int x2, int y2) override {
        take({x1, y1, x2, y2});
        return 0;
    }
    void getimage(int x1, int y1, int x2, int y2, void*) override { take({x1, y1, x2, y2}); }
    void putimage(int x, int y, const void*, int) override { take({x, y}); }

private:
    void take(std::initializer_list<int> coordinates) {
        for (int c : coordinates)
            if (c < std::numeric_limits<std::int16_t>::min() ||
                c > std::numeric_limits<std::int16_t>::max())
                allFit_ = false;
    }

    bool allFit_ = true;
};

}  // namespace

bool drawsWithinSixteenBits(const std::function<void(Graphics&)>& draw) {
    const PixelRangeWatch watch;
    CoordinateCheck check;
    draw(check);
    return watch.outOfRange() == 0 && check.allFit();
}

void drawEverySample(Graphics& g, const PlotScale& s, const std::function<void(int)>& drawPanels) {
    CrossCursor cursor;
    for (int k = 0; k < s.count; ++k) {
        cursor.draw(g, s.sampleX[k], s.sampleY[k]);
        drawPanels(k);
        cursor.erase(g, s.sampleX[k], s.sampleY[k]);
    }
    cursor.release();
}

}  // namespace ondaviva
