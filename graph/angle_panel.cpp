#include "graph/angle_panel.h"

#include <algorithm>
#include <cmath>

#include "graph/screen_layout.h"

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

LocusColumns locusColumns(const PlotScale& s, std::span<const double> times,
                          const SinusoidSpec& sinusoid, double radius) {
    const double alpha = panelRadians(sinusoid.alpha);
    LocusColumns columns{};
    const std::size_t n = std::min({std::size_t(std::clamp(s.count, 0, kMaxSamples)), times.size()});
    for (std::size_t i = 0; i < n; ++i)
        columns[i] = valueToPlaneX(s, radius * std::cos(sinusoid.omega * times[i] + alpha));
    return columns;
}

void drawVectorTip(Graphics& g, const PlotScale& s, const VectorTip& tip, int k) {
    for (int i = 0; i < s.count; ++i) g.putpixel(tip.columns[i], tip.rows[i], tip.colour);
    g.setcolor(tip.colour);
    g.circle(tip.columns[k], tip.rows[k], kTipRadius);
    g.setlinestyle(kSolidLine, 1, kThickLine);
    g.line(tip.barColumn, s.valueZeroY, tip.barColumn, tip.rows[k]);
}

}  // namespace ondaviva
