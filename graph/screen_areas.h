#pragma once

// The parts of a graph screen, as a reader of its strings names them: the
// time panel with its captions, the angle panel, the Gauss plane and the
// readout panel.
namespace ondaviva {

enum class ScreenArea { Time = 1, Angle = 2, Gauss = 3, Readouts = 4 };

// The part a string drawn at (x, y) belongs to.
ScreenArea screenAreaOf(int x, int y);

}  // namespace ondaviva
