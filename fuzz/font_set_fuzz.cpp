// Fuzz target for the reader of the stroked font's data files: a broken or
// hostile font file must be refused or read without a crash or an
// out-of-bounds read, and what is read must be glyphs the surface can draw:
// finite coordinates near the glyph box, strokes of at least one point.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/devices/stroke_font.h"

namespace {

// Font coordinates are letters counted from 'R'; printable letters stay well within this.
constexpr float kCoordinateBound = 128;

[[noreturn]] void violation(std::string_view data, const char* what) {
    std::fprintf(stderr, "font set property violated: %s (%zu bytes)\n", what, data.size());
    std::abort();
}

bool near(float v) { return std::isfinite(v) && std::fabs(v) <= kCoordinateBound; }

void check(std::string_view data) {
    const auto set = ondaviva::StrokeFont::parseSet(data);
    if (!set) return;
    for (const auto& glyph : *set) {
        if (!near(glyph.left) || !near(glyph.right)) violation(data, "glyph box out of range");
        for (const auto& stroke : glyph.strokes) {
            if (stroke.empty()) violation(data, "a stroke without points");
            for (const auto& p : stroke)
                if (!near(p.x) || !near(p.y)) violation(data, "stroke point out of range");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
