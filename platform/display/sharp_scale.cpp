#include "platform/display/sharp_scale.h"

#include <algorithm>
#include <cmath>

namespace ondaviva {
namespace {

using Tap = SharpScaler::Tap;
constexpr int kFull = 256;

// Each screen pixel d of `shown` covers source pixels [d*n/shown, (d+1)*n/shown):
// in units of 1/shown of a source pixel, [d*n, (d+1)*n).
std::vector<Tap> coverageTaps(int n, int shown) {
    std::vector<Tap> taps(static_cast<std::size_t>(shown));
    for (int d = 0; d < shown; ++d) {
        const long long start = static_cast<long long>(d) * n;
        const int first = static_cast<int>(start / shown);
        const long long beyond = start + n - static_cast<long long>(first + 1) * shown;
        Tap& tap = taps[static_cast<std::size_t>(d)];
        tap.first = first;
        if (beyond > 0) tap.weight = static_cast<int>((beyond * kFull + n / 2) / n);
        if (tap.weight >= kFull) {  // all but a sliver of the next one
            ++tap.first;
            tap.weight = 0;
        }
    }
    return taps;
}

// The source repeated k times (k the next whole number), then sampled at
// the screen pixels' centres with linear filtering: the centre of screen
// pixel d lies at u = (d + 1/2) * n*k/shown - 1/2 of the enlarged source, in
// units of 1/(2*shown): (2d + 1)*n*k - shown.
std::vector<Tap> repeatThenLinearTaps(int n, int shown) {
    const long long k = (shown + n - 1) / n;
    const long long enlarged = n * k;
    std::vector<Tap> taps(static_cast<std::size_t>(shown));
    for (int d = 0; d < shown; ++d) {
        const long long u2 = (2LL * d + 1) * enlarged - shown;  // >= 0: enlarged >= shown
        const long long left = std::min(u2 / (2LL * shown), enlarged - 1);
        const long long fraction = u2 - left * 2 * shown;  // out of 2*shown
        Tap& tap = taps[static_cast<std::size_t>(d)];
        tap.first = static_cast<int>(left / k);
        // Mixed only where the two enlarged pixels come from different source pixels.
        if (left + 1 < enlarged && (left + 1) % k == 0 && fraction > 0) {
            tap.weight = static_cast<int>((fraction * kFull + shown) / (2LL * shown));
            if (tap.weight >= kFull) {
                ++tap.first;
                tap.weight = 0;
            }
        }
    }
    return taps;
}

std::vector<Tap> tapsFor(int n, int shown, ScaleFilter filter) {
    return filter == ScaleFilter::Coverage ? coverageTaps(n, shown) : repeatThenLinearTaps(n, shown);
}

// Each of the four bytes mixed on its own: p weighs 256 - w, q weighs w.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, int w) {
    if (w == 0) return p;
    const std::uint32_t wq = static_cast<std::uint32_t>(w);
    const std::uint32_t wp = kFull - wq;
    const std::uint32_t evenBytes = (((p & 0x00FF00FFu) * wp + (q & 0x00FF00FFu) * wq) >> 8) & 0x00FF00FFu;
    const std::uint32_t oddBytes = (((p >> 8) & 0x00FF00FFu) * wp + ((q >> 8) & 0x00FF00FFu) * wq) & 0xFF00FF00u;
    return evenBytes | oddBytes;
}

// The screen pixels of one axis that depend on source pixels low..high.
std::pair<int, int> affectedSpan(const std::vector<Tap>& taps, int low, int high) {
    const auto begin = std::partition_point(taps.begin(), taps.end(), [low](const Tap& t) {
        return t.first + (t.weight > 0 ? 1 : 0) < low;
    });
    const auto end = std::partition_point(begin, taps.end(), [high](const Tap& t) { return t.first <= high; });
    return {static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
}

}  // namespace

PictureFit fitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight,
                      bool wholeOnly) {
    PictureFit fit;
    const int whole = std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
    // The picture's proportions at the area's full width, or its full height.
    const long long byWidth = static_cast<long long>(areaWidth) * pictureHeight;
    const long long byHeight = static_cast<long long>(areaHeight) * pictureWidth;
    int width = areaWidth, height = areaHeight;
    if (byWidth <= byHeight)
        height = static_cast<int>((byWidth + pictureWidth / 2) / pictureWidth);
    else
        width = static_cast<int>((byHeight + pictureHeight / 2) / pictureHeight);
    const bool atWhole = width == pictureWidth * whole && height == pictureHeight * whole;
    if (wholeOnly || atWhole || width < pictureWidth || height < pictureHeight) {
        fit.wholeScale = whole;
        width = pictureWidth * whole;
        height = pictureHeight * whole;
    }
    fit.width = width;
    fit.height = height;
    fit.left = (areaWidth - width) / 2;
    fit.top = (areaHeight - height) / 2;
    return fit;
}

PicturePoint picturePointAt(const PictureFit& fit, int pictureWidth, int pictureHeight,
                            int screenX, int screenY) {
    PicturePoint point;
    if (fit.width <= 0 || fit.height <= 0) return point;
    // Screen pixel d covers picture columns [d*n/width, (d+1)*n/width), as the
    // coverage taps mix them; its centre lies half way.
    const int dx = screenX - fit.left, dy = screenY - fit.top;
    point.x = (dx + 0.5) * pictureWidth / fit.width;
    point.y = (dy + 0.5) * pictureHeight / fit.height;
    point.inside = dx >= 0 && dy >= 0 && dx < fit.width && dy < fit.height;
    return point;
}

void SharpScaler::configure(int sourceWidth, int sourceHeight, int width, int height,
                            ScaleFilter filter) {
    columns_ = tapsFor(sourceWidth, std::max(width, sourceWidth), filter);
    rows_ = tapsFor(sourceHeight, std::max(height, sourceHeight), filter);
    upper_.assign(columns_.size(), 0);
    lower_.assign(columns_.size(), 0);
}

SharpScaler::Rect SharpScaler::affected(int x1, int y1, int x2, int y2) const {
    const auto [left, right] = affectedSpan(columns_, x1, x2);
    const auto [top, bottom] = affectedSpan(rows_, y1, y2);
    return Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void SharpScaler::scale(const std::uint32_t* from, int fromPitch, std::uint32_t* to, int toPitch,
                        const Rect& part) const {
    if (part.w <= 0 || part.h <= 0) return;
    const int lastRow = rows_.empty() ? 0 : rows_.back().first;
    // A source row widened to the shown columns of the part.
    auto widen = [&](int sourceRow, std::vector<std::uint32_t>& out) {
        const std::uint32_t* row = from + static_cast<std::ptrdiff_t>(sourceRow) * fromPitch;
        for (int x = part.x; x < part.x + part.w; ++x) {
            const Tap& t = columns_[static_cast<std::size_t>(x)];
            out[static_cast<std::size_t>(x)] = mix(row[t.first], t.weight ? row[t.first + 1] : 0, t.weight);
        }
    };
    int upperRow = -1, lowerRow = -1;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const Tap& t = rows_[static_cast<std::size_t>(y)];
        const int second = std::min(t.first + 1, lastRow);
        // Rows come in order: yesterday's lower row is often today's upper one.
        if (upperRow != t.first) {
            if (lowerRow == t.first) {
                upper_.swap(lower_);
                std::swap(upperRow, lowerRow);
            } else {
                widen(t.first, upper_);
                upperRow = t.first;
            }
        }
        if (t.weight && lowerRow != second) {
            widen(second, lower_);
            lowerRow = second;
        }
        std::uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toPitch;
        for (int x = part.x; x < part.x + part.w; ++x) {
            const auto i = static_cast<std::size_t>(x);
            out[x] = t.weight ? mix(upper_[i], lower_[i], t.weight) : upper_[i];
        }
    }
}

}  // namespace ondaviva
