#include "single_signal/single_signal_view.h"

#include "graph/drawing_check.h"
#include "graph/gauss_panel.h"
#include "graph/screen_copy.h"
#include "graph/time_panel.h"
#include "platform/text/cp437.h"
#include "single_signal/single_signal_panels.h"

namespace ondaviva {

using namespace layout;

SingleSignalView::SingleSignalView(const SinusoidSpec& sinusoid, SingleSignalSamples samples,
                                   GraphCaptions captions)
    : sinusoid_(sinusoid),
      times_(std::move(samples.times)),
      values_(std::move(samples.values)),
      title_(captionCopy(std::move(captions.title))),
      timeLabel_(captionCopy(std::move(captions.timeAxis))),
      valueLabel_(captionCopy(std::move(captions.valueAxis))),
      readouts_(sinusoid) {
    const int n = usableCount(samples.count, {times_.size(), values_.size()});
    times_.resize(n);
    values_.resize(n);
    scale_ = makePlotScale(times_, values_, extremesOf(values_));
    locus_ = singleSignalLocus(scale_, sinusoid_, times_);
}

void SingleSignalView::open(Graphics& g) const {
    static const std::string kOmega = toCp437("Ω");
    g.initgraph(kVgaDriver, kVgaHighMode, "");
    drawTimePanelGrid(g, scale_);
    drawCurve(g, scale_);
    drawCaptions(g, scale_, title_, timeLabel_, valueLabel_);
    drawGaussPlane(g, scale_, sinusoid_.peak, kOmega);
    drawGaussVector(g, scale_, sinusoid_, kYellow);
}

void SingleSignalView::relabel() const {
    for (std::string* caption : {&title_, &timeLabel_, &valueLabel_})
        *caption = captionCopy(retranslatedCp437(*caption, shownIn_));
    shownIn_ = currentCatalogue();
    readouts_ = SingleReadouts(sinusoid_);
}

void SingleSignalView::drawPanels(Graphics& g, int k) const {
    drawSamplePanels(g, scale_, locus_, readouts_.at(times_[k], values_[k]), k);
}

bool singleSignalScreenDrawable(const SinusoidSpec& sinusoid, SingleSignalSamples samples) {
    return screenDrawable([&] { return SingleSignalView(sinusoid, std::move(samples), {}); });
}

}  // namespace ondaviva
