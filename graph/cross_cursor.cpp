#include "graph/cross_cursor.h"

#include "graph/screen_layout.h"

namespace ondaviva {

using namespace layout;

void CrossCursor::draw(Graphics& g, int cx, int cy) {
    g.setlinestyle(kSolidLine, 1, kThinLine);
    g.setcolor(kWhite);
    const int x1 = cx - kCursorHalf, y1 = cy - kCursorHalf;
    const int x2 = cx + kCursorHalf, y2 = cy + kCursorHalf;
    block_.assign(g.imagesize(x1, y1, x2, y2), 0);
    g.getimage(x1, y1, x2, y2, block_.data());
    g.line(cx - kCursorArm, cy, cx + kCursorArm, cy);
    g.line(cx, cy - kCursorArm, cx, cy + kCursorArm);
}

void CrossCursor::erase(Graphics& g, int cx, int cy) {
    if (block_.empty()) return;  // nothing was saved, nothing to put back
    g.putimage(cx - kCursorHalf, cy - kCursorHalf, block_.data(), 0);
    release();
}

void CrossCursor::release() {
    std::vector<std::uint8_t>().swap(block_);
}

}  // namespace ondaviva
