#pragma once

namespace ondaviva {

class Console;
struct ProgramState;

// The entry dialogue: one or two sinusoids, then peak, angular frequency and
// initial argument of each; refused answers are asked again on a cleared row.
void enterParameters(Console& console, ProgramState& state);

}  // namespace ondaviva
