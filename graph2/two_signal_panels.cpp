#include "graph2/two_signal_panels.h"

#include <cmath>
#include <string>

#include "graph1/angle_panel.h"
#include "graph1/screen_layout.h"
#include "platform/cp437.h"

namespace ondaviva {

using namespace layout;

namespace {

// The fixed fragments of the readout lines, in CP437; index 0 is sinusoid 1.
struct Fragments {
    std::string time = toCp437("t ="), seconds = toCp437(" [s]");
    std::array<std::string, 2> value{toCp437("y1 ="), toCp437("y2 =")};
    std::array<std::string, 2> omega{toCp437("Ω1 ="), toCp437("Ω2 =")};
    std::array<std::string, 2> alpha{toCp437("α1 ="), toCp437("α2 =")};
    std::string radPerSecond = toCp437(" [rad/s]"), degree = toCp437("°");
    std::string instantHeading = toCp437("Rappresentazione istantanea :");
    std::array<std::string, 2> formula{toCp437("y1(t)="), toCp437("y2(t)=")};
    std::string times = toCp437("* sin("), t = toCp437("*t +"), closeFormula = toCp437("°)");
    std::string gaussHeading = toCp437("Rappres. vettoriale sul piano di Gauss :");
    std::array<std::string, 2> cartesian{toCp437("Y1 = ("), toCp437("Y2 = (")};
    std::string imaginary = toCp437(") + j*("), close = toCp437(")");
};

const Fragments& fragments() {
    static const Fragments f;
    return f;
}

// Rows and colours of the thirteen lines, top to bottom.
constexpr std::array<std::array<int, 2>, 13> kSlots{{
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

constexpr std::array<int, 2> kColour{kYellow, kLightBlue};

}  // namespace

std::array<ReadoutLine, 13> twoSignalReadoutLines(const TwoSignalState& st, int k) {
    const Fragments& f = fragments();
    const auto n9 = readoutNumber;
    const std::array<const SinusoidSpec*, 2> sn{&st.sinusoid1, &st.sinusoid2};
    auto omega = [&](int i) { return f.omega[i] + n9(sn[i]->omega) + f.radPerSecond; };
    auto alpha = [&](int i) { return f.alpha[i] + n9(sn[i]->alpha) + f.degree; };
    auto formula = [&](int i) {
        return f.formula[i] + n9(sn[i]->peak) + f.times + n9(sn[i]->omega) + f.t +
               n9(sn[i]->alpha) + f.closeFormula;
    };
    auto phasor = [&](int i) {
        const double a = panelRadians(sn[i]->alpha), peak = sn[i]->peak;
        return f.cartesian[i] + n9(peak * std::cos(a) / kEffectiveDivisor) + f.imaginary +
               n9(peak * std::sin(a) / kEffectiveDivisor) + f.close;
    };
    const std::array<std::string, 13> texts{
        f.time + n9(st.times[k]) + f.seconds,
        f.value[0] + n9(st.values1[k]),
        f.value[1] + n9(st.values2[k]),
        omega(0),
        alpha(0),
        omega(1),
        alpha(1),
        f.instantHeading,
        formula(0),
        formula(1),
        f.gaussHeading,
        phasor(0),
        phasor(1),
    };
    std::array<ReadoutLine, 13> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = {kSlots[i][0], kSlots[i][1], texts[i]};
    return lines;
}

void drawTwoSignalPanels(Graphics& g, const TwoSignalState& st, int k) {
    const PlotScale& s = st.scale;
    drawAnglePanelAxes(g, s);
    // Each locus has its own peak as radius; the bars stand either side of
    // the axis so both stay visible.
    const int cx0 = angleAxisColumn(s);
    drawVectorTip(g, s, st.times, {st.sinusoid1, st.sinusoid1.peak, s.sampleY, kColour[0], cx0 - 1},
                  k);
    g.setlinestyle(kSolidLine, 1, kThinLine);
    drawVectorTip(g, s, st.times,
                  {st.sinusoid2, st.sinusoid2.peak, st.sampleY2, kColour[1], cx0 + 1}, k);
    g.settextstyle(kSmallFont, kHorizontal, kFontSize);
    fillReadoutPanel(g);
    drawReadoutLines(g, twoSignalReadoutLines(st, k));
}

}  // namespace ondaviva
