#include "graph1/sample_panels.h"

#include <cmath>

#include "graph1/angle_panel.h"
#include "graph1/screen_layout.h"
#include "platform/cp437.h"

namespace ondaviva {

using namespace layout;

namespace {

// The fixed fragments of the readout lines, in CP437.
struct Fragments {
    std::string time = toCp437("t ="), seconds = toCp437(" [s]");
    std::string value = toCp437("y =");
    std::string omega = toCp437("Ω ="), radPerSecond = toCp437(" [rad/s]");
    std::string alpha = toCp437("α ="), degree = toCp437("°");
    std::string instantHeading = toCp437("Rappresentazione istantanea :");
    std::string formula = toCp437("y(t) ="), times = toCp437("* sin("), t = toCp437("*t +");
    std::string closeFormula = toCp437("°)");
    std::string gaussHeading = toCp437("Rappres. vettoriale sul piano di Gauss :");
    std::string cartesian = toCp437("Y = ("), imaginary = toCp437(") + j*("), close = toCp437(")");
    std::string polar = toCp437("  = ("), blank = toCp437(" "), closePolar = toCp437("° )");
};

const Fragments& fragments() {
    static const Fragments f;
    return f;
}

// Rows and colours of the nine lines, top to bottom.
constexpr std::array<std::array<int, 2>, 9> kSlots{{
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

}  // namespace

std::array<ReadoutLine, 9> singleReadoutLines(const SinusoidSpec& sn, double t, double v) {
    const Fragments& f = fragments();
    const auto n9 = readoutNumber;
    const double a = panelRadians(sn.alpha);
    const std::string alpha = n9(sn.alpha), omega = n9(sn.omega);
    const std::array<std::string, 9> texts{
        f.time + n9(t) + f.seconds,
        f.value + n9(v),
        f.omega + omega + f.radPerSecond,
        f.alpha + alpha + f.degree,
        f.instantHeading,
        f.formula + n9(sn.peak) + f.times + omega + f.t + alpha + f.closeFormula,
        f.gaussHeading,
        f.cartesian + n9(sn.peak * std::cos(a) / kEffectiveDivisor) + f.imaginary +
            n9(sn.peak * std::sin(a) / kEffectiveDivisor) + f.close,
        f.polar + n9(sn.peak / kEffectiveDivisor) + f.blank + alpha + f.closePolar,
    };
    std::array<ReadoutLine, 9> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = {kSlots[i][0], kSlots[i][1], texts[i]};
    return lines;
}

void drawSamplePanels(Graphics& g, const PlotScale& s, const SinusoidSpec& sinusoid,
                      std::span<const double> times, std::span<const double> values, int k) {
    drawAnglePanelAxes(g, s);
    // The locus is drawn with the top of the value range as its radius.
    drawVectorTip(g, s, times, {sinusoid, s.valueHigh, s.sampleY, kYellow, angleAxisColumn(s)}, k);
    fillReadoutPanel(g);
    drawReadoutLines(g, singleReadoutLines(sinusoid, times[k], values[k]));
    drawAngleMark(g);
}

}  // namespace ondaviva
