// ondaviva-headless: the program on the in-memory console and graphics
// surface, typing a key script, with a virtual clock, a trace and snapshots.
#include "dialogue/main_loop.h"
#include "platform/headless/runner.h"

int main(int argc, char** argv) { return ondaviva::runHeadless(argc, argv, ondaviva::runProgram); }
