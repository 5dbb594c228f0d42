#include "single_signal/single_signal_panels.h"

#include "graph/angle_panel.h"
#include "graph/screen_layout.h"
#include "platform/text/cp437.h"

namespace ondaviva {

using namespace layout;

namespace {

// The labels of this screen's readout lines, in CP437.
struct Labels {
    std::string value = toCp437("y ="), omega = toCp437("Ω ="), alpha = toCp437("α =");
    std::string formula = toCp437("y(t) ="), cartesian = toCp437("Y = (");
    std::string polar = toCp437("  = ("), blank = toCp437(" "), closePolar = toCp437("° )");
};

const Labels& labels() {
    static const Labels l;
    return l;
}

// Rows and colours of the nine lines, top to bottom.
constexpr std::array<ReadoutSlot, 9> kSlots{{
    {300, kBlack},
    {315, kYellow},
    {330, kYellow},
    {345, kYellow},
    {360, kBlack},
    {375, kYellow},
    {390, kBlack},
    {405, kYellow},
    {429, kYellow},
}};

// The angle sign beside the polar line: a short stroke and a long one from
// one corner.
constexpr int kMarkX = 400, kMarkY = 439, kMarkTipX = 405, kMarkTipY = 425, kMarkEndX = 480;

void drawAngleMark(Graphics& g) {
    g.setlinestyle(kSolidLine, 1, kThinLine);
    g.line(kMarkX, kMarkY, kMarkTipX, kMarkTipY);
    g.line(kMarkX, kMarkY, kMarkEndX, kMarkY);
}

// "y =" and the sample's value.
std::string valueReadout(double v) {
    return labels().value + readoutNumber(v);
}

}  // namespace

std::array<ReadoutLine, 9> singleReadoutLines(const SinusoidSpec& sn, double t, double v) {
    const Labels& l = labels();
    const ReadoutFragments& f = readoutFragments();
    return placeReadouts(kSlots, {
                                     timeReadout(t),
                                     valueReadout(v),
                                     frequencyReadout(l.omega, sn.omega),
                                     angleReadout(l.alpha, sn.alpha),
                                     f.instantHeading,
                                     formulaReadout(l.formula, sn),
                                     f.gaussHeading,
                                     phasorReadout(l.cartesian, sn),
                                     // The polar form: effective value and initial argument.
                                     l.polar + readoutNumber(sn.peak / kEffectiveDivisor) +
                                         l.blank + readoutNumber(sn.alpha) + l.closePolar,
                                 });
}

SingleReadouts::SingleReadouts(const SinusoidSpec& sinusoid)
    : lines_(singleReadoutLines(sinusoid, 0, 0)) {}

std::span<const ReadoutLine> SingleReadouts::at(double t, double v) {
    lines_[kTimeLine].text = timeReadout(t);
    lines_[kValueLine].text = valueReadout(v);
    return lines_;
}

LocusColumns singleSignalLocus(const PlotScale& s, const SinusoidSpec& sinusoid,
                               std::span<const double> times) {
    return locusColumns(s, times, sinusoid, s.valueHigh);
}

void drawSamplePanels(Graphics& g, const PlotScale& s, const LocusColumns& locus,
                      std::span<const ReadoutLine> readouts, int k) {
    drawAnglePanelAxes(g, s);
    drawVectorTip(g, s, {locus, s.sampleY, kYellow, angleAxisColumn(s)}, k);
    fillReadoutPanel(g);
    drawReadoutLines(g, readouts);
    drawAngleMark(g);
}

}  // namespace ondaviva
