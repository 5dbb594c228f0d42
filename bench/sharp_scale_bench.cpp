// The window's picture between whole-number scales (platform/display/
// sharp_scale.h), at the usual projector and laptop screens, with both ways
// of mixing an edge: the time to scale the whole 640x480 picture (a full
// repaint; a cursor move repaints a small part), and what the picture looks
// like, as counters:
//   mixed   the share of screen pixels that mix two picture pixels
//   grey    how far the mixed ones lie from either pixel, on average (0: not
//           at all, 0.5: halfway)
//   spread  the widest picture column on screen minus the narrowest, in
//           screen pixels (0: all columns equally wide)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/display/sharp_scale.h"

namespace ondaviva::bench {
namespace {

constexpr int kW = 640, kH = 480;

struct Looks {
    double mixed = 0, grey = 0, spread = 0;
};

Looks looksOf(const SharpScaler& s) {
    auto axis = [](const std::vector<SharpScaler::Tap>& taps, int n, double& mixedShare, double& grey,
                   double& spread) {
        std::vector<double> width(static_cast<std::size_t>(n), 0);
        int mixed = 0;
        double greySum = 0;
        for (const auto& t : taps) {
            width[static_cast<std::size_t>(t.first)] += (256 - t.weight) / 256.0;
            if (t.weight) {
                width[static_cast<std::size_t>(t.first) + 1] += t.weight / 256.0;
                ++mixed;
                greySum += std::min(t.weight, 256 - t.weight) / 256.0;
            }
        }
        mixedShare = static_cast<double>(mixed) / static_cast<double>(taps.size());
        grey = mixed ? greySum / mixed : 0;
        const auto [lo, hi] = std::minmax_element(width.begin(), width.end());
        spread = *hi - *lo;
    };
    double mx, gx, sx, my, gy, sy;
    axis(s.columns(), kW, mx, gx, sx);
    axis(s.rows(), kH, my, gy, sy);
    // A screen pixel is mixed when either of its axes is.
    return Looks{1 - (1 - mx) * (1 - my), (gx + gy) / 2, std::max(sx, sy)};
}

void BM_ScaleWholePicture(benchmark::State& state) {
    const auto filter = static_cast<ScaleFilter>(state.range(0));
    const PictureFit fit = fitPicture(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                                      kW, kH, false);
    SharpScaler s;
    s.configure(kW, kH, fit.width, fit.height, filter);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(kW) * kH);
    std::mt19937 random(1);
    for (auto& p : picture) p = random();
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(fit.width) * fit.height);
    for (auto _ : state) {
        s.scale(picture.data(), kW, shown.data(), fit.width, SharpScaler::Rect{0, 0, fit.width, fit.height});
        benchmark::DoNotOptimize(shown.data());
    }
    const Looks looks = looksOf(s);
    state.counters["mixed"] = looks.mixed;
    state.counters["grey"] = looks.grey;
    state.counters["spread"] = looks.spread;
    state.SetLabel(filter == ScaleFilter::Coverage ? "coverage" : "repeat then linear");
}
BENCHMARK(BM_ScaleWholePicture)
    ->ArgNames({"filter", "w", "h"})
    ->ArgsProduct({{static_cast<int>(ScaleFilter::Coverage), static_cast<int>(ScaleFilter::RepeatThenLinear)},
                   {1024}, {768}})
    ->Args({static_cast<int>(ScaleFilter::Coverage), 1366, 768})
    ->Args({static_cast<int>(ScaleFilter::RepeatThenLinear), 1366, 768})
    ->Args({static_cast<int>(ScaleFilter::Coverage), 1280, 800})
    ->Args({static_cast<int>(ScaleFilter::RepeatThenLinear), 1280, 800})
    ->Args({static_cast<int>(ScaleFilter::Coverage), 1920, 1080})
    ->Args({static_cast<int>(ScaleFilter::RepeatThenLinear), 1920, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondaviva::bench
