#include "platform/reading/curve_sound.h"

#include <algorithm>
#include <cmath>

namespace ondaviva {
namespace {

// The largest magnitude among the samples: the screen's value range.
double rangeOf(const ShownSamples& shown) {
    double range = 0;
    for (const std::vector<double>& y : shown.y)
        for (double v : y) range = std::max(range, std::fabs(v));
    return range;
}

bool valid(const ShownSamples& shown, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= shown.t.size()) return false;
    return std::all_of(shown.y.begin(), shown.y.end(),
                       [&](const std::vector<double>& y) { return y.size() == shown.t.size(); });
}

CurveNote::Voice voiceOf(std::size_t k) {
    return k == 0 ? CurveNote::Voice::First : CurveNote::Voice::Second;
}

// A zero crossing or a peak between samples a and b of row y.
struct Passed {
    bool zero = false, peak = false;
};
Passed passedBetween(const std::vector<double>& y, std::size_t a, std::size_t b, double range) {
    const double tiny = 1e-9 * range;
    Passed p;
    const double ya = y[a], yb = y[b];
    p.zero = (std::fabs(ya) > tiny && std::fabs(yb) > tiny && (ya > 0) != (yb > 0)) ||
             (std::fabs(yb) <= tiny && std::fabs(ya) > tiny);
    // A peak: the sample reached stands above (or below) both its neighbours.
    const std::size_t last = y.size() - 1;
    if (b > 0 && b < last) {
        const double before = y[b - 1], after = y[b + 1];
        p.peak = (yb >= before && yb >= after && yb > tiny) || (yb <= before && yb <= after && yb < -tiny);
    }
    return p;
}

}  // namespace

double curvePitch(double value, double range) {
    if (!(range > 0)) return kLowestHz;
    const double share = std::clamp((value + range) / (2 * range), 0.0, 1.0);
    return kLowestHz * std::pow(kHighestHz / kLowestHz, share);
}

std::vector<CurveNote> moveNotes(const ShownSamples& shown, int before, int after) {
    std::vector<CurveNote> notes;
    if (!valid(shown, before) || !valid(shown, after)) return notes;
    const double range = rangeOf(shown);
    const auto b = static_cast<std::size_t>(after);
    bool zero = false, peak = false;
    for (std::size_t k = 0; k < shown.y.size(); ++k) {
        notes.push_back({voiceOf(k), 0, kToneMs, curvePitch(shown.y[k][b], range)});
        // A jump of several samples (a click on the time panel) sounds only
        // where it ends, with a tick and a mark for what it went past.
        const int direction = after > before ? 1 : -1;
        for (int i = before; i != after; i += direction) {
            const Passed p = passedBetween(shown.y[k], static_cast<std::size_t>(i),
                                           static_cast<std::size_t>(i + direction), range);
            zero = zero || p.zero;
            peak = peak || p.peak;
        }
    }
    if (zero) notes.push_back({CurveNote::Voice::Tick, 0, kTickMs, kTickHz});
    if (peak) notes.push_back({CurveNote::Voice::Mark, 0, kMarkMs, kMarkHz});
    return notes;
}

std::vector<CurveNote> windowNotes(const ShownSamples& shown) {
    std::vector<CurveNote> notes;
    if (shown.t.empty() || !valid(shown, 0)) return notes;
    const double range = rangeOf(shown);
    const double each = kWholeWindowMs / static_cast<double>(shown.t.size());
    for (std::size_t i = 0; i < shown.t.size(); ++i) {
        const double start = each * static_cast<double>(i);
        bool zero = false, peak = false;
        for (std::size_t k = 0; k < shown.y.size(); ++k) {
            notes.push_back({voiceOf(k), start, each, curvePitch(shown.y[k][i], range)});
            if (i > 0) {
                const Passed p = passedBetween(shown.y[k], i - 1, i, range);
                zero = zero || p.zero;
                peak = peak || p.peak;
            }
        }
        if (zero) notes.push_back({CurveNote::Voice::Tick, start, kTickMs, kTickHz});
        if (peak) notes.push_back({CurveNote::Voice::Mark, start, kMarkMs, kMarkHz});
    }
    return notes;
}

}  // namespace ondaviva
