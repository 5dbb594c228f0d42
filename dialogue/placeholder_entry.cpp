// Temporary: lets the program link until the parameter entry lands. The owner
// of the entry deletes this file.
#include "dialogue/parameter_entry.h"
#include "dialogue/program_state.h"

namespace ondaviva {
void enterParameters(Console&, ProgramState& state) { state.PlotChoice = "1a"; }
}  // namespace ondaviva
