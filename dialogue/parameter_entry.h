#pragma once

#include <vector>

#include "dialogue/text_relabel.h"

namespace ondaviva {

class Console;
struct ProgramState;

// The entry dialogue: one or two sinusoids, then peak, angular frequency and
// initial argument of each; refused answers are asked again on a cleared row.
void enterParameters(Console& console, ProgramState& state);

// Where the entry's questions stand, for writing them again in another language.
std::vector<PlacedText> entryTexts();

}  // namespace ondaviva
