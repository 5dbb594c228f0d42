// Temporary: lets the program link until the waveform model lands. The owner
// of model/ deletes this file.
#include "dialogue/program_state.h"
#include "model/numeric_text.h"
#include "model/sample_table.h"

namespace ondaviva {
std::string formatReal(double, int) { return " 0.00E+00"; }
ParsedReal parseReal(std::string_view) { return {0, 1}; }
void buildSampleTable(ProgramState&) {}
}  // namespace ondaviva
