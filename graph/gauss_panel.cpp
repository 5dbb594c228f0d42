#include "graph/gauss_panel.h"

#include <cmath>

#include "graph/screen_layout.h"
#include "platform/text/language.h"

namespace ondaviva {

using namespace layout;

namespace {

struct Point {
    int x, y;
};

Point planeOrigin(const PlotScale& s) {
    return {valueToPlaneX(s, 0), valueToGaussY(s, 0)};
}

void drawAxes(Graphics& g, Point o) {
    g.line(0, o.y, kPlaneRight, o.y);
    g.line(o.x, kGaussTop, o.x, kGaussBottom);
    g.line(kPlaneRight, o.y, kPlaneRight - kArrowBack, o.y + kArrowSide);
    g.line(kPlaneRight, o.y, kPlaneRight - kArrowBack, o.y - kArrowSide);
    g.line(o.x, kGaussTop, o.x - kArrowSide, kGaussTop + kArrowBack);
    g.line(o.x, kGaussTop, o.x + kArrowSide, kGaussTop + kArrowBack);
}

}  // namespace

void drawGaussPlane(Graphics& g, const PlotScale& s, double arrowValue,
                    std::string_view omegaLabel) {
    // In the language on show: looked up at every drawing.
    const std::string real = trCp437("reale");
    const std::string imaginary = trCp437("immag");
    const Point o = planeOrigin(s);
    g.setcolor(kLightGrey);
    drawAxes(g, o);
    // The radius is the origin's column: the pixel length of |valueLow|.
    g.arc(o.x, o.y, kArcStart, kArcEnd, o.x);
    const double reach = kArcArrowFraction * arrowValue;
    const Point a{valueToPlaneX(s, reach), valueToGaussY(s, reach)};
    g.line(a.x, a.y, a.x + kArcArrowDx, a.y + kArcArrowDy);
    g.line(a.x, a.y, a.x, a.y + kArcArrowDown);

    g.setcolor(kWhite);
    g.outtextxy(kRealLabelColumn, o.y - kRealLabelRise, real);
    g.outtextxy(o.x + kImagLabelShift, kGaussTop, imaginary);
    g.outtextxy(a.x + kOmegaLabelDx, a.y + kOmegaLabelDy, omegaLabel);
}

void drawGaussVector(Graphics& g, const PlotScale& s, const SinusoidSpec& sinusoid, int colour) {
    const Point o = planeOrigin(s);
    const double a = panelRadians(sinusoid.alpha);
    g.setcolor(colour);
    g.setlinestyle(kSolidLine, 1, kThickLine);
    g.line(o.x, o.y, valueToPlaneX(s, sinusoid.peak * std::cos(a) / kVectorShrink),
           valueToGaussY(s, sinusoid.peak * std::sin(a) / kVectorShrink));
}

}  // namespace ondaviva
