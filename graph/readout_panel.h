#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "model/sinusoid.h"
#include "platform/devices/graphics.h"

namespace ondaviva {

// One line of the readout panel: its row, its colour and its CP437 text.
struct ReadoutLine {
    int row;
    int colour;
    std::string text;
};

// Where a readout line stands and its colour.
struct ReadoutSlot {
    int row;
    int colour;
};

// Puts each text in its slot.
template <std::size_t N>
std::array<ReadoutLine, N> placeReadouts(const std::array<ReadoutSlot, N>& slots,
                                         std::array<std::string, N> texts) {
    std::array<ReadoutLine, N> lines;
    for (std::size_t i = 0; i < N; ++i)
        lines[i] = {slots[i].row, slots[i].colour, std::move(texts[i])};
    return lines;
}

// A readout number: the exponent form of width 9 (9 characters, a blank in
// place of the sign when not negative).
std::string readoutNumber(double x);

// The readout fragments both screens share, in CP437, in the language on show.
struct ReadoutFragments {
    std::string instantHeading, gaussHeading, degree;
};
ReadoutFragments readoutFragments();

// "t =" and the sample time in seconds.
std::string timeReadout(double t);
// label + omega + " [rad/s]" and label + alpha + "°": the parameters.
std::string frequencyReadout(const std::string& label, double omega);
std::string angleReadout(const std::string& label, double alpha);
// prefix + peak + "* sin(" + omega + "*t +" + alpha + "°)": the time formula.
std::string formulaReadout(const std::string& prefix, const SinusoidSpec& sinusoid);
// prefix + real part + ") + j*(" + imaginary part + ")": the effective-value
// phasor at t = 0 (peak / 1.414 at the initial argument).
std::string phasorReadout(const std::string& prefix, const SinusoidSpec& sinusoid);

// Fills the readout panel red; the bar reaches past the surface, which
// clips it at the lower right corner.
void fillReadoutPanel(Graphics& g);

// Writes the lines at the readout column; the colour is set once for each
// run of consecutive lines of one colour.
void drawReadoutLines(Graphics& g, std::span<const ReadoutLine> lines);

}  // namespace ondaviva
