#pragma once

// A pointer on the time panel of a graph screen, turned into the Right and
// Left presses that walk the cross cursor to the sample under it. The page
// and the window both use it, so a click leads to the same sample in both.
// Positions are surface pixels, fractional: pixel column c covers [c, c + 1).
#include "platform/devices/walk_watcher.h"

namespace ondaviva {

// True when (x, y) lies on the time panel of the walk.
bool onTimePanel(const WalkView& walk, double x, double y);

// The sample whose column is nearest to x (a pointer beside the panel counts
// as on its nearest edge, so a drag that leaves the panel keeps to the end of
// the curve). Of samples equally near, such as several sharing a column, the
// one nearest to the cursor's own sample wins, so a click never jumps along a
// column. A walk without samples keeps its index.
int sampleAtPointer(const WalkView& walk, double x);

// The presses that lead the cursor from its sample to the one at x: so many
// Right when positive, so many Left when negative.
int pressesToPointer(const WalkView& walk, double x);

}  // namespace ondaviva
