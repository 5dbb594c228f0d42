#include "platform/devices/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ondaviva {
namespace {

// Clipping arithmetic on int coordinates can pass 64 bits (2 * 2^32 * 2^32).
__extension__ using Wide = __int128;
__extension__ using UWide = unsigned __int128;

constexpr int kW = Surface::kWidth;
constexpr int kH = Surface::kHeight;

Wide floorDiv(Wide a, Wide b) {  // b > 0
    Wide q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}
Wide ceilDiv(Wide a, Wide b) { return -floorDiv(-a, b); }

// Paints a pixel of a curve and, for thick curves, its two neighbours across
// the curve's main direction: above and below where the curve runs mostly
// horizontally, left and right where it runs mostly vertically.
struct Pen {
    Surface& surface;
    std::uint8_t colour;
    bool thick;

    void plot(int x, int y, bool mostlyHorizontal) const {
        surface.set(x, y, colour);
        if (!thick) return;
        if (mostlyHorizontal) {
            surface.set(x, y - 1, colour);
            surface.set(x, y + 1, colour);
        } else {
            surface.set(x - 1, y, colour);
            surface.set(x + 1, y, colour);
        }
    }
};

// A line in its own frame: the main axis (the longer extent) counts steps
// i = 0..dMajor from the start, the cross axis moves by sign at the steps
// where the ideal line passes a half pixel.
struct LineWalk {
    std::int64_t major0, minor0, dMajor, dMinor;
    int sign;
};

// The steps [first, last] whose pixels lie in the given ranges of the two
// axes; false when none does. Exact: the same pixels as the unclipped walk.
bool clipWalk(const LineWalk& w, std::int64_t majorLo, std::int64_t majorHi,
              std::int64_t minorLo, std::int64_t minorHi, std::int64_t& first,
              std::int64_t& last) {
    first = std::max<std::int64_t>(0, majorLo - w.major0);
    last = std::min<std::int64_t>(w.dMajor, majorHi - w.major0);
    if (first > last) return false;
    // Cross offsets q(i) = floor((2 i dMinor + dMajor) / (2 dMajor)) must lie in [qa, qb].
    const Wide qa = w.sign > 0 ? Wide(minorLo) - w.minor0 : Wide(w.minor0) - minorHi;
    const Wide qb = w.sign > 0 ? Wide(minorHi) - w.minor0 : Wide(w.minor0) - minorLo;
    if (qb < 0 || qa > w.dMinor) return false;
    if (w.dMinor > 0) {
        const Wide twoMaj = Wide(2) * w.dMajor;
        const Wide twoMin = Wide(2) * w.dMinor;
        const Wide lo = ceilDiv(twoMaj * qa - w.dMajor, twoMin);
        const Wide hi = floorDiv(twoMaj * (qb + 1) - w.dMajor - 1, twoMin);
        if (lo > first) first = static_cast<std::int64_t>(std::min<Wide>(lo, w.dMajor + 1));
        if (hi < last) last = static_cast<std::int64_t>(std::max<Wide>(hi, -1));
    }
    return first <= last;
}

bool onSurface(int x, int y) { return x >= 0 && x < kW && y >= 0 && y < kH; }

// Largest integer whose square is at most v.
std::uint64_t isqrt(std::uint64_t v) {
    // A double holds every v below 2^53 exactly, and its square root is
    // quicker than the long double one that larger values need.
    auto s = v < (std::uint64_t{1} << 53)
                 ? static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)))
                 : static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(v)));
    while (UWide(s) * s > v) --s;
    while (UWide(s + 1) * (s + 1) <= v) ++s;
    return s;
}

// Row offset of the ring at column offset x (0 <= x <= r): the pixel whose
// centre lies nearest the circle, by the midpoint test (y - 1/2)^2 <= r^2 - x^2.
std::int64_t ringY(std::int64_t r, std::int64_t x) {
    const std::uint64_t t = 4 * (static_cast<std::uint64_t>(r) * static_cast<std::uint64_t>(r) -
                                 static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(x));
    return static_cast<std::int64_t>((isqrt(t) + 1) / 2);
}

// Last column offset of the first octant (x <= y).
std::int64_t octantEnd(std::int64_t r) {
    auto x = static_cast<std::int64_t>(static_cast<double>(r) * std::numbers::sqrt2 / 2);
    x = std::clamp<std::int64_t>(x, 0, r);
    while (x < r && x + 1 <= ringY(r, x + 1)) ++x;
    while (x > 0 && x > ringY(r, x)) --x;
    return x;
}

// Calls visit(x, y, mostlyHorizontal) for the ring pixels of a circle that
// lie on the surface or one pixel around it (for the thick widening). Each
// of the eight octants is walked only over the offsets where it can be
// visible, so huge radii cost no more than a few surface widths.
template <class Visit>
void forEachRingPixel(int cx, int cy, int radius, Visit visit) {
    if (radius < 0) return;
    const std::int64_t r = radius;
    const std::int64_t end = octantEnd(r);
    auto emit = [&](std::int64_t x, std::int64_t y, bool horizontal) {
        if (x >= -1 && x <= kW && y >= -1 && y <= kH)
            visit(static_cast<int>(x), static_cast<int>(y), horizontal);
    };
    for (int sx : {1, -1}) {
        for (int sy : {1, -1}) {
            // Top and bottom octants: the offset runs along x.
            std::int64_t lo = sx > 0 ? -1 - std::int64_t(cx) : std::int64_t(cx) - kW;
            std::int64_t hi = sx > 0 ? kW - std::int64_t(cx) : std::int64_t(cx) + 1;
            for (std::int64_t x = std::max<std::int64_t>(lo, 0); x <= std::min(hi, end); ++x)
                emit(cx + sx * x, cy + sy * ringY(r, x), true);
            // Left and right octants: the offset runs along y.
            lo = sy > 0 ? -1 - std::int64_t(cy) : std::int64_t(cy) - kH;
            hi = sy > 0 ? kH - std::int64_t(cy) : std::int64_t(cy) + 1;
            for (std::int64_t y = std::max<std::int64_t>(lo, 0); y <= std::min(hi, end); ++y)
                emit(cx + sx * ringY(r, y), cy + sy * y, false);
        }
    }
}

double normalisedDegrees(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

double angularDistance(double a, double b) {
    const double d = normalisedDegrees(a - b);
    return std::min(d, 360.0 - d);
}

// Columns x1..x2 of row y, clipped to the surface; any 64-bit coordinates.
void clippedSpan(Surface& surface, std::int64_t y, std::int64_t x1, std::int64_t x2,
                 std::uint8_t colour) {
    if (y < 0 || y >= kH || x2 < 0 || x1 >= kW) return;
    surface.fillSpan(static_cast<int>(y), static_cast<int>(std::max<std::int64_t>(x1, 0)),
                     static_cast<int>(std::min<std::int64_t>(x2, kW - 1)), colour);
}

// The lines along a row or a column (the panel axes, the cursor, the bars):
// the same pixels as the general walk, without its step-by-step checks.
// False when the line is neither.
bool drawStraightLine(Surface& surface, int x1, int y1, int x2, int y2, std::uint8_t colour,
                      bool thick) {
    const std::int64_t width = thick ? 1 : 0;
    if (y1 == y2) {  // also a single point, which walks as a row
        const int from = std::min(x1, x2), to = std::max(x1, x2);
        for (std::int64_t y = std::int64_t(y1) - width; y <= std::int64_t(y1) + width; ++y)
            clippedSpan(surface, y, from, to, colour);
        return true;
    }
    if (x1 != x2) return false;
    const std::int64_t left = std::int64_t(x1) - width, right = std::int64_t(x1) + width;
    if (right < 0 || left >= kW) return true;
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kH - 1);
    const int from = static_cast<int>(std::max<std::int64_t>(left, 0));
    const int to = static_cast<int>(std::min<std::int64_t>(right, kW - 1));
    if (top > bottom) return true;
    std::uint8_t* row =
        surface.writeBox(from, top, to, bottom) + static_cast<std::size_t>(top) * kW;
    for (int y = top; y <= bottom; ++y, row += kW)
        for (int x = from; x <= to; ++x) row[x] = colour;
    return true;
}

}  // namespace

void fillBar(Surface& surface, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    surface.fillBox(x1, y1, x2, y2, colour);
}

void drawLine(Surface& surface, int x1, int y1, int x2, int y2, std::uint8_t colour,
              Thickness thickness) {
    const Pen pen{surface, colour, thickness == Thickness::Thick};
    if (drawStraightLine(surface, x1, y1, x2, y2, colour, pen.thick)) return;
    const std::int64_t dx = std::int64_t(x2) - x1;
    const std::int64_t dy = std::int64_t(y2) - y1;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    std::int64_t a0 = xMajor ? x1 : y1, b0 = xMajor ? y1 : x1;
    std::int64_t a1 = xMajor ? x2 : y2, b1 = xMajor ? y2 : x2;
    if (a1 < a0) {  // always walk towards the larger main coordinate
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const LineWalk walk{a0, b0, a1 - a0, b1 >= b0 ? b1 - b0 : b0 - b1, b1 >= b0 ? 1 : -1};

    std::int64_t first = 0, last = walk.dMajor;
    std::int64_t cross = 0;               // q at the first step
    std::int64_t rem = walk.dMajor;       // numerator remainder at the first step
    const std::int64_t twoMaj = 2 * walk.dMajor;
    if (!(onSurface(x1, y1) && onSurface(x2, y2))) {
        const std::int64_t majorHi = (xMajor ? kW : kH) - 1;
        const std::int64_t minorHi = (xMajor ? kH : kW) - 1;
        const std::int64_t margin = pen.thick ? 1 : 0;
        if (!clipWalk(walk, 0, majorHi, -margin, minorHi + margin, first, last)) return;
        if (walk.dMajor > 0) {
            const Wide n = Wide(2) * first * walk.dMinor + walk.dMajor;
            cross = static_cast<std::int64_t>(n / twoMaj);
            rem = static_cast<std::int64_t>(n % twoMaj);
        }
    }
    int major = static_cast<int>(walk.major0 + first);
    int minor = static_cast<int>(walk.minor0 + walk.sign * cross);
    for (std::int64_t i = first; i <= last; ++i) {
        if (xMajor)
            pen.plot(major, minor, true);
        else
            pen.plot(minor, major, false);
        rem += 2 * walk.dMinor;
        if (rem >= twoMaj && walk.dMajor > 0) {
            rem -= twoMaj;
            minor += walk.sign;
        }
        ++major;
    }
}

void drawCircle(Surface& surface, int cx, int cy, int radius, std::uint8_t colour,
                Thickness thickness) {
    const Pen pen{surface, colour, thickness == Thickness::Thick};
    forEachRingPixel(cx, cy, radius, [&](int x, int y, bool h) { pen.plot(x, y, h); });
}

void drawArc(Surface& surface, int cx, int cy, int startAngle, int endAngle, int radius,
             std::uint8_t colour, Thickness thickness) {
    const Pen pen{surface, colour, thickness == Thickness::Thick};
    const std::int64_t span64 = std::int64_t(endAngle) - startAngle;
    if (span64 >= 360 || span64 <= -360) {
        drawCircle(surface, cx, cy, radius, colour, thickness);
        return;
    }
    const double start = normalisedDegrees(startAngle);
    const double end = normalisedDegrees(endAngle);
    const double span = normalisedDegrees(end - start);

    struct Nearest {
        double distance = 1e9;
        int x = 0, y = 0;
        bool horizontal = true;
        void offer(double d, int px, int py, bool h) {
            if (d < distance) *this = {d, px, py, h};
        }
    } nearStart, nearEnd;

    forEachRingPixel(cx, cy, radius, [&](int x, int y, bool h) {
        // Angle on screen: y grows downward, so the rise is cy - y.
        const double angle = normalisedDegrees(
            std::atan2(double(cy) - y, double(x) - cx) * 180.0 / std::numbers::pi);
        if (normalisedDegrees(angle - start) <= span) pen.plot(x, y, h);
        nearStart.offer(angularDistance(angle, start), x, y, h);
        nearEnd.offer(angularDistance(angle, end), x, y, h);
    });
    // Only a ring pixel next to the exact end counts as the end (an end off
    // the surface has none among the visible pixels).
    const double oneStep = 1.5 / std::max(radius, 1) * 180.0 / std::numbers::pi;
    for (const Nearest* n : {&nearStart, &nearEnd})
        if (n->distance <= oneStep) pen.plot(n->x, n->y, n->horizontal);
}

}  // namespace ondaviva
