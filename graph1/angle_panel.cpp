#include "graph1/angle_panel.h"

#include <cmath>

#include "graph1/screen_layout.h"

namespace ondaviva {

using namespace layout;

int angleAxisColumn(const PlotScale& s) {
    return valueToPlaneX(s, 0);
}

void drawAnglePanelAxes(Graphics& g, const PlotScale& s) {
    g.setfillstyle(kEmptyFill, kBlack);
    g.bar(0, 0, kAngleClearRight, kAngleClearBottom);
    g.setcolor(kLightGrey);
    g.setlinestyle(kSolidLine, 1, kThinLine);
    g.settextstyle(kSmallFont, kHorizontal, kFontSize);
    const int cx0 = angleAxisColumn(s);
    g.line(cx0, kTimeTop, cx0, kTimeBottom);
    g.line(0, s.valueZeroY, kPlaneRight, s.valueZeroY);
}

void drawVectorTip(Graphics& g, const PlotScale& s, std::span<const double> times,
                   const VectorTip& tip, int k) {
    // Phase of sample i: omega * t first, then the initial argument added.
    const double alpha = panelRadians(tip.sinusoid.alpha);
    auto tipColumn = [&](int i) {
        return valueToPlaneX(s, tip.radius * std::cos(tip.sinusoid.omega * times[i] + alpha));
    };
    for (int i = 0; i < s.count; ++i) g.putpixel(tipColumn(i), tip.rows[i], tip.colour);
    g.setcolor(tip.colour);
    g.circle(tipColumn(k), tip.rows[k], kTipRadius);
    g.setlinestyle(kSolidLine, 1, kThickLine);
    g.line(tip.barColumn, s.valueZeroY, tip.barColumn, tip.rows[k]);
}

}  // namespace ondaviva
