#include "platform/reading/figure_description.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/reading/spoken_numbers.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

// The digits the readouts show (width 9: three significant digits) and
// those of the description's own numbers.
constexpr int kReadoutDigits = 3;
constexpr int kDescriptionDigits = 4;

// Angles and frequencies that differ less than this are the same.
constexpr double kSameDegrees = 1e-9;
constexpr double kSameRatio = 1e-12;

double frequencyOf(const ShownSinusoid& s) {
    return s.omega / (2 * std::numbers::pi);
}

double periodOf(const ShownSinusoid& s) {
    return 2 * std::numbers::pi / s.omega;
}

std::string number(double v) {
    return spokenNumber(v, kDescriptionDigits);
}

std::string hertz(double f) {
    const std::string said = number(f);
    return said + " " + std::string(trPluralWithContext("spoken", "hertz", "hertz", said));
}

bool sameFrequency(const ShownSinusoid& a, const ShownSinusoid& b) {
    return std::fabs(a.omega - b.omega) <= kSameRatio * std::max(a.omega, b.omega);
}

// "valore massimo 10, frequenza 50 hertz, periodo 20 millisecondi, argomento iniziale 30 gradi"
std::string parametersOf(const ShownSinusoid& s) {
    return trf("valore massimo %s, frequenza %s, periodo %s, argomento iniziale %s",
               {number(s.peak), hertz(frequencyOf(s)), spokenTime(periodOf(s), kDescriptionDigits),
                spokenDegrees(s.alpha, kDescriptionDigits)});
}

// The phase of sinusoid s at time t (radians), as the samples were computed.
double phaseAt(const ShownSinusoid& s, double t) {
    return s.omega * t + s.alpha * std::numbers::pi / 180;
}

std::string windowOf(const ShownSamples& shown) {
    if (shown.t.size() < 2) return {};
    const double end = shown.t.back();
    const double step = (shown.t.back() - shown.t.front()) / static_cast<double>(shown.t.size() - 1);
    std::vector<std::string> periods;
    for (std::size_t k = 0; k < shown.sinusoids.size(); ++k) {
        const std::string count = spokenNumber(end / periodOf(shown.sinusoids[k]), kReadoutDigits);
        periods.push_back(shown.sinusoids.size() == 1
                              ? trf("%s periodi", {count})
                              : trf("%s periodi di %s", {count, k == 0 ? "y1" : "y2"}));
    }
    return trf("La finestra va da 0 a %s, %s, in %s campioni a distanza di %s.",
               {spokenTime(end, kDescriptionDigits), joined(periods, ", "),
                std::to_string(shown.t.size()), spokenTime(step, kReadoutDigits)});
}

std::string cursorOf(const ShownSamples& shown, int cursor) {
    if (cursor < 0 || static_cast<std::size_t>(cursor) >= shown.t.size()) return {};
    return trf("Il cursore è al campione %s di %s: %s.",
               {std::to_string(cursor + 1), std::to_string(shown.t.size()), cursorValues(shown, cursor)});
}

FigureDescription describeOne(const ShownSamples& shown, int cursor) {
    const ShownSinusoid& s = shown.sinusoids[0];
    FigureDescription d;
    d.summary = trf("Una sinusoide: valore massimo %s, frequenza %s, argomento iniziale %s.",
                    {number(s.peak), hertz(frequencyOf(s)), spokenDegrees(s.alpha, kDescriptionDigits)});
    d.details = joined({trf("Periodo %s.", {spokenTime(periodOf(s), kDescriptionDigits)}), windowOf(shown),
                        tr("Il vettore ruota in senso antiorario."), cursorOf(shown, cursor)},
                       " ");
    return d;
}

FigureDescription describeTwo(const ShownSamples& shown, int cursor) {
    const ShownSinusoid& a = shown.sinusoids[0];
    const ShownSinusoid& b = shown.sinusoids[1];
    FigureDescription d;
    std::vector<std::string> details{"y1: " + parametersOf(a) + ".", "y2: " + parametersOf(b) + "."};
    const double peakRatio = a.peak / b.peak;
    details.push_back(std::fabs(peakRatio - 1) <= kSameRatio
                          ? std::string(tr("I valori massimi sono uguali."))
                          : trf("Il rapporto dei valori massimi Ym1 / Ym2 è %s.", {number(peakRatio)}));
    if (sameFrequency(a, b)) {
        d.summary = trf("Due sinusoidi alla stessa frequenza, %s: %s.",
                        {hertz(frequencyOf(a)), phaseRelation(phaseDifference(a.alpha, b.alpha))});
    } else {
        d.summary = trf("Due sinusoidi di frequenze diverse, %s e %s: la differenza di fase cambia nel tempo.",
                        {hertz(frequencyOf(a)), hertz(frequencyOf(b))});
        details.push_back(trf("Il rapporto delle frequenze f2 / f1 è %s; all'istante zero y1 ha argomento %s "
                              "e y2 %s.",
                              {number(b.omega / a.omega), spokenDegrees(a.alpha, kDescriptionDigits),
                               spokenDegrees(b.alpha, kDescriptionDigits)}));
    }
    details.push_back(windowOf(shown));
    details.push_back(tr("I vettori ruotano in senso antiorario."));
    details.push_back(cursorOf(shown, cursor));
    if (!sameFrequency(a, b) && cursor >= 0 && static_cast<std::size_t>(cursor) < shown.t.size()) {
        const double t = shown.t[static_cast<std::size_t>(cursor)];
        const double at = (phaseAt(a, t) - phaseAt(b, t)) * 180 / std::numbers::pi;
        details.push_back(trf("Al cursore %s.", {phaseRelation(phaseDifference(at, 0))}));
    }
    d.details = joined(details, " ");
    return d;
}

// --- moves ---

// Where a sinusoid stands at a sample: rising or falling, at a peak or at zero.
struct Slope {
    int sign = 0;  // of the derivative: 1 rising, -1 falling, 0 at a peak
};

Slope slopeAt(const ShownSinusoid& s, double t) {
    const double c = std::cos(phaseAt(s, t));
    // cos of a phase a few ulps from a peak.
    if (std::fabs(c) < 1e-9) return {0};
    return {c > 0 ? 1 : -1};
}

bool isZero(double y, const ShownSinusoid& s) {
    return std::fabs(y) <= 1e-9 * s.peak;
}

std::string stepsOf(const ShownSamples& shown, std::size_t k, int before, int after) {
    const ShownSinusoid& s = shown.sinusoids[k];
    const std::vector<double>& y = shown.y[k];
    const std::vector<double>& t = shown.t;
    const int direction = after > before ? 1 : -1;
    bool passedMax = false, passedMin = false, passedZero = false;
    for (int i = before; i != after; i += direction) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(i + direction);
        const Slope sa = slopeAt(s, t[a]), sb = slopeAt(s, t[b]);
        // A peak lies between them where the slope turns (or at b itself).
        if (sa.sign != 0 && sa.sign != sb.sign) {
            // Walking forwards, rising then falling is a maximum; backwards the other way round.
            const bool maximum = sb.sign == 0 ? y[b] > 0 : (sa.sign * direction > 0);
            (maximum ? passedMax : passedMin) = true;
        }
        if ((!isZero(y[a], s) && !isZero(y[b], s) && (y[a] > 0) != (y[b] > 0)) ||
            (isZero(y[b], s) && !isZero(y[a], s)))
            passedZero = true;
    }
    std::vector<std::string> words;
    const auto at = static_cast<std::size_t>(after);
    const Slope now = slopeAt(s, t[at]);
    if (now.sign == 0)
        words.push_back(tr(y[at] > 0 ? "al massimo" : "al minimo"));
    else
        words.push_back(tr(now.sign > 0 ? "in salita" : "in discesa"));
    if (passedMax && now.sign != 0) words.push_back(tr("passato un massimo"));
    if (passedMin && now.sign != 0) words.push_back(tr("passato un minimo"));
    if (passedZero) words.push_back(tr("passato lo zero"));
    const std::string said = joined(words, ", ");
    return shown.sinusoids.size() == 1 ? said : std::string(k == 0 ? "y1 " : "y2 ") + said;
}

bool valid(const ShownSamples& shown, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < shown.t.size() && !shown.sinusoids.empty() &&
           shown.y.size() >= shown.sinusoids.size() &&
           std::all_of(shown.y.begin(), shown.y.end(),
                       [&](const std::vector<double>& y) { return y.size() == shown.t.size(); });
}

}  // namespace

double phaseDifference(double alpha1, double alpha2) {
    double d = std::fmod(alpha1 - alpha2, 360.0);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    // -180 itself is the same as 180, the end the range keeps.
    if (std::fabs(d + 180) <= kSameDegrees) d = 180;
    if (std::fabs(d) <= kSameDegrees) d = 0;
    return d;
}

std::string phaseRelation(double difference) {
    if (difference == 0) return tr("y1 e y2 in fase");
    if (std::fabs(difference - 180) <= kSameDegrees) return tr("y1 e y2 in opposizione di fase");
    if (difference > 0) return trf("y1 in anticipo su y2 di %s", {spokenDegrees(difference, kDescriptionDigits)});
    return trf("y1 in ritardo su y2 di %s", {spokenDegrees(-difference, kDescriptionDigits)});
}

FigureDescription describeFigure(const ShownSamples& shown, int cursor) {
    if (shown.sinusoids.empty()) return {};
    return shown.sinusoids.size() == 1 ? describeOne(shown, cursor) : describeTwo(shown, cursor);
}

std::string cursorValues(const ShownSamples& shown, int index) {
    if (!valid(shown, index)) return {};
    const auto i = static_cast<std::size_t>(index);
    std::vector<std::string> parts{"t " + spokenTime(shown.t[i], kReadoutDigits)};
    for (std::size_t k = 0; k < shown.sinusoids.size(); ++k) {
        const std::string name = shown.sinusoids.size() == 1 ? "y" : k == 0 ? "y1" : "y2";
        parts.push_back(name + " " + spokenNumber(shown.y[k][i], kReadoutDigits));
    }
    return joined(parts, ", ");
}

std::string moveDetails(const ShownSamples& shown, int before, int after, CursorMove move) {
    if (!valid(shown, before) || !valid(shown, after)) return {};
    const int last = static_cast<int>(shown.t.size()) - 1;
    if (before == after) {
        if (move == CursorMove::Right && after == last) return tr("fine del grafico");
        if (move == CursorMove::Left && after == 0) return tr("inizio del grafico");
    }
    std::vector<std::string> parts;
    for (std::size_t k = 0; k < shown.sinusoids.size(); ++k) parts.push_back(stepsOf(shown, k, before, after));
    return joined(parts, "; ");
}

std::string moveResponse(const ShownSamples& shown, int before, int after, CursorMove move,
                         ResponseLevel level) {
    const std::string values = cursorValues(shown, after);
    if (level == ResponseLevel::Brief) return values;
    return joined({values, moveDetails(shown, before, after, move)}, "; ");
}

}  // namespace ondaviva
