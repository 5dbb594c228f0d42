#pragma once

#include "platform/headless/run_preparation.h"
#include "platform/headless/runner.h"
#include "platform/headless/runner_options.h"

namespace ondaviva {

// Runs the program on the in-memory console and graphics surface, typing
// the prepared keys, and writes the snapshots, the figures, the GIF, the CSV
// and the trace's end. Returns the program's exit code, 3 when the script ran
// out, 4 when something the run was asked to record was lost.
int runPrepared(const RunnerOptions& o, Prepared& p, const RunnerProgram& program);

}  // namespace ondaviva
