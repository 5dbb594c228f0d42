#include "graph/readout_panel.h"

#include <cmath>

#include "graph/screen_layout.h"
#include "model/numeric_text.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"

namespace ondaviva {

using namespace layout;

std::string readoutNumber(double x) {
    return formatReal(x, kReadoutWidth);
}

ReadoutFragments readoutFragments() {
    return {
        trCp437("Rappresentazione istantanea :"),
        trCp437("Rappres. vettoriale sul piano di Gauss :"),
        toCp437("°"),
    };
}

std::string timeReadout(double t) {
    static const std::string kLabel = toCp437("t ="), kUnit = toCp437(" [s]");
    return kLabel + readoutNumber(t) + kUnit;
}

std::string frequencyReadout(const std::string& label, double omega) {
    static const std::string kUnit = toCp437(" [rad/s]");
    return label + readoutNumber(omega) + kUnit;
}

std::string angleReadout(const std::string& label, double alpha) {
    return label + readoutNumber(alpha) + readoutFragments().degree;
}

std::string formulaReadout(const std::string& prefix, const SinusoidSpec& sn) {
    static const std::string kSine = toCp437("* sin("), kTime = toCp437("*t +");
    static const std::string kClose = toCp437("°)");
    return prefix + readoutNumber(sn.peak) + kSine + readoutNumber(sn.omega) + kTime +
           readoutNumber(sn.alpha) + kClose;
}

std::string phasorReadout(const std::string& prefix, const SinusoidSpec& sn) {
    static const std::string kImaginary = toCp437(") + j*("), kClose = toCp437(")");
    const double a = panelRadians(sn.alpha);
    return prefix + readoutNumber(sn.peak * std::cos(a) / kEffectiveDivisor) + kImaginary +
           readoutNumber(sn.peak * std::sin(a) / kEffectiveDivisor) + kClose;
}

void fillReadoutPanel(Graphics& g) {
    g.setfillstyle(kSolidFill, kRed);
    g.bar(kReadoutLeft, kReadoutTop, kReadoutRight, kReadoutBottom);
}

void drawReadoutLines(Graphics& g, std::span<const ReadoutLine> lines) {
    int colour = -1;
    for (const ReadoutLine& line : lines) {
        if (line.colour != colour) g.setcolor(colour = line.colour);
        g.outtextxy(kReadoutColumn, line.row, line.text);
    }
}

}  // namespace ondaviva
