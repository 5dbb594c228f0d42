#include "two_signal/two_signal_panels.h"

#include <string>

#include "graph/angle_panel.h"
#include "graph/screen_layout.h"
#include "platform/text/cp437.h"

namespace ondaviva {

using namespace layout;

namespace {

// The labels of this screen's readout lines, in CP437; index 0 is sinusoid 1.
struct Labels {
    std::array<std::string, 2> value{toCp437("y1 ="), toCp437("y2 =")};
    std::array<std::string, 2> omega{toCp437("Ω1 ="), toCp437("Ω2 =")};
    std::array<std::string, 2> alpha{toCp437("α1 ="), toCp437("α2 =")};
    std::array<std::string, 2> formula{toCp437("y1(t)="), toCp437("y2(t)=")};
    std::array<std::string, 2> cartesian{toCp437("Y1 = ("), toCp437("Y2 = (")};
};

const Labels& labels() {
    static const Labels l;
    return l;
}

// Rows and colours of the thirteen lines, top to bottom.
constexpr std::array<ReadoutSlot, 13> kSlots{{
    {290, kBlack},
    {305, kYellow},
    {320, kLightBlue},
    {335, kYellow},
    {350, kYellow},
    {365, kLightBlue},
    {380, kLightBlue},
    {395, kBlack},
    {410, kYellow},
    {425, kLightBlue},
    {440, kBlack},
    {455, kYellow},
    {470, kLightBlue},
}};

// "y1 =" or "y2 =" and the value of sinusoid n (0 or 1) at sample k.
std::string valueReadout(const TwoSignalState& st, int n, int k) {
    return labels().value[n] + readoutNumber(n == 0 ? st.values1[k] : st.values2[k]);
}

}  // namespace

std::array<ReadoutLine, 13> twoSignalReadoutLines(const TwoSignalState& st, int k) {
    const Labels& l = labels();
    const ReadoutFragments& f = readoutFragments();
    const SinusoidSpec &s1 = st.sinusoid1, &s2 = st.sinusoid2;
    return placeReadouts(kSlots, {
                                     timeReadout(st.times[k]),
                                     valueReadout(st, 0, k),
                                     valueReadout(st, 1, k),
                                     frequencyReadout(l.omega[0], s1.omega),
                                     angleReadout(l.alpha[0], s1.alpha),
                                     frequencyReadout(l.omega[1], s2.omega),
                                     angleReadout(l.alpha[1], s2.alpha),
                                     f.instantHeading,
                                     formulaReadout(l.formula[0], s1),
                                     formulaReadout(l.formula[1], s2),
                                     f.gaussHeading,
                                     phasorReadout(l.cartesian[0], s1),
                                     phasorReadout(l.cartesian[1], s2),
                                 });
}

TwoSignalReadouts::TwoSignalReadouts(const TwoSignalState& st)
    : lines_(twoSignalReadoutLines(st, 0)) {}

std::span<const ReadoutLine> TwoSignalReadouts::at(const TwoSignalState& st, int k) {
    lines_[kTimeLine].text = timeReadout(st.times[k]);
    lines_[kValueLines].text = valueReadout(st, 0, k);
    lines_[kValueLines + 1].text = valueReadout(st, 1, k);
    return lines_;
}

void drawTwoSignalPanels(Graphics& g, const TwoSignalState& st,
                         std::span<const ReadoutLine> readouts, int k) {
    const PlotScale& s = st.scale;
    drawAnglePanelAxes(g, s);
    // The bars stand either side of the axis so both stay visible.
    const int cx0 = angleAxisColumn(s);
    drawVectorTip(g, s, {st.locus1, s.sampleY, kYellow, cx0 - 1}, k);
    g.setlinestyle(kSolidLine, 1, kThinLine);
    drawVectorTip(g, s, {st.locus2, st.sampleY2, kLightBlue, cx0 + 1}, k);
    g.settextstyle(kSmallFont, kHorizontal, kFontSize);
    fillReadoutPanel(g);
    drawReadoutLines(g, readouts);
}

}  // namespace ondaviva
