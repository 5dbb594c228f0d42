#pragma once

#include <functional>

#include "platform/devices/platform.h"

namespace ondaviva {

// The program the runner runs on its platform; returns the exit code.
using RunnerProgram = std::function<int(Platform&)>;

// ondaviva-headless from its command line to its exit code: the language,
// the options, every check made before anything runs, the run itself on the
// in-memory console and graphics surface, and the files it writes after.
int runHeadless(int argc, char** argv, const RunnerProgram& program);

}  // namespace ondaviva
