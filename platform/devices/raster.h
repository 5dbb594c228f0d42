#pragma once

#include <cstdint>

#include "platform/devices/surface.h"

// The pixel-level drawing of the graphics services. Every routine clips to
// the surface before it walks, so any int coordinates (also far off the
// surface) cost at most a few surface widths of work and never write outside.
namespace ondaviva {

// Thin lines are one pixel per step of the main direction; thick lines add
// the neighbour on each side across the main direction (3 pixels wide).
enum class Thickness { Thin, Thick };

// Filled rectangle with inclusive corners in any order.
void fillBar(Surface& surface, int x1, int y1, int x2, int y2, std::uint8_t colour);

// Straight line with both end points included. The pixels are those nearest
// to the ideal line (ties away from the end with the smaller main coordinate),
// so a line and its reverse cover the same pixels.
void drawLine(Surface& surface, int x1, int y1, int x2, int y2, std::uint8_t colour,
              Thickness thickness);

// Circle of the given radius around (cx, cy), one 8-connected ring of pixels;
// a negative radius draws nothing, radius 0 a single pixel.
void drawCircle(Surface& surface, int cx, int cy, int radius, std::uint8_t colour,
                Thickness thickness);

// The part of that circle from startAngle counter-clockwise to endAngle, in
// degrees from 3 o'clock (y grows downward on the surface, so counter-clockwise
// is as seen on screen). Both ends are included: the ring pixel nearest to
// each end angle is always drawn. A span of 360 degrees or more is the whole
// circle.
void drawArc(Surface& surface, int cx, int cy, int startAngle, int endAngle, int radius,
             std::uint8_t colour, Thickness thickness);

}  // namespace ondaviva
