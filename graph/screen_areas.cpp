#include "graph/screen_areas.h"

#include "graph/screen_layout.h"

namespace ondaviva {

using namespace layout;

ScreenArea screenAreaOf(int x, int y) {
    if (x >= kReadoutLeft && y >= kReadoutTop) return ScreenArea::Readouts;
    // The time panel's title above it, its time caption below and its value
    // caption along its left side.
    if (x >= kValueCaptionColumn) return ScreenArea::Time;
    if (y >= kGaussTop) return ScreenArea::Gauss;
    return ScreenArea::Angle;
}

}  // namespace ondaviva
