#include "two_signal/two_signal_view.h"

#include "graph/drawing_check.h"
#include "graph/gauss_panel.h"
#include "graph/screen_copy.h"
#include "graph/screen_layout.h"
#include "graph/time_panel.h"
#include "platform/devices/theme.h"
#include "platform/text/cp437.h"
#include "two_signal/two_signal_panels.h"

namespace ondaviva {

using namespace layout;

namespace {

// Both curves, segment by segment alternately, so that where they meet the
// segment of sinusoid 2 covers the one of sinusoid 1 drawn just before.
void drawTwoCurves(Graphics& g, const TwoSignalState& st) {
    const PlotScale& s = st.scale;
    g.setlinestyle(kSolidLine, 0, kThinLine);
    for (int i = 1; i < s.count; ++i) {
        g.setcolor(kYellow);
        g.line(s.sampleX[i - 1], s.sampleY[i - 1], s.sampleX[i], s.sampleY[i]);
        g.setcolor(kLightBlue);
        g.line(s.sampleX[i - 1], st.sampleY2[i - 1], s.sampleX[i], st.sampleY2[i]);
    }
}

}  // namespace

TwoSignalView::TwoSignalView(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2,
                             TwoSignalSamples samples, GraphCaptions captions)
    : state_(makeTwoSignalState(sinusoid1, sinusoid2, std::move(samples))),
      title_(captionCopy(std::move(captions.title))),
      timeLabel_(captionCopy(std::move(captions.timeAxis))),
      valueLabel_(captionCopy(std::move(captions.valueAxis))),
      readouts_(state_) {}

void TwoSignalView::open(Graphics& g) const {
    static const std::string kOmegas = toCp437("Ω1,Ω2");
    const PlotScale& s = state_.scale;
    g.initgraph(kVgaDriver, kVgaHighMode, "");
    drawTimePanelGrid(g, s);
    drawTwoCurves(g, state_);
    drawCaptions(g, s, title_, timeLabel_, valueLabel_);
    // The arc's arrowhead follows the joint range, whichever peak is larger.
    drawGaussPlane(g, s, s.valueHigh, kOmegas);
    drawGaussVector(g, s, state_.sinusoid1, kYellow);
    drawGaussVector(g, s, state_.sinusoid2, kLightBlue);
}

void TwoSignalView::relabel() const {
    for (std::string* caption : {&title_, &timeLabel_, &valueLabel_})
        *caption = captionCopy(retranslatedCp437(*caption, shownIn_));
    // The curves named as the theme now in use draws them.
    title_ = captionCopy(themedTitleCp437(title_));
    shownIn_ = currentCatalogue();
    readouts_ = TwoSignalReadouts(state_);
}

void TwoSignalView::drawPanels(Graphics& g, int k) const {
    drawTwoSignalPanels(g, state_, readouts_.at(state_, k), k);
}

bool twoSignalScreenDrawable(const SinusoidSpec& sinusoid1, const SinusoidSpec& sinusoid2,
                             TwoSignalSamples samples) {
    return screenDrawable(
        [&] { return TwoSignalView(sinusoid1, sinusoid2, std::move(samples), {}); });
}

}  // namespace ondaviva
