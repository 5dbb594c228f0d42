#pragma once

#include <span>
#include <string>

#include "platform/graphics.h"

namespace ondaviva {

// One line of the readout panel: its row, its colour and its CP437 text.
struct ReadoutLine {
    int row;
    int colour;
    std::string text;
};

// A readout number: the exponent form of width 9 (9 characters, a blank in
// place of the sign when not negative).
std::string readoutNumber(double x);

// Fills the readout panel red; the bar reaches past the surface, which
// clips it at the lower right corner.
void fillReadoutPanel(Graphics& g);

// Writes the lines at the readout column; the colour is set once for each
// run of consecutive lines of one colour.
void drawReadoutLines(Graphics& g, std::span<const ReadoutLine> lines);

}  // namespace ondaviva
