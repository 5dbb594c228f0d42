#pragma once

#include "platform/devices/platform.h"

namespace ondaviva {

// The whole run: start-up, then passes of title screen, entry, sample table,
// graph screen, title screen and the continue question until the answer
// begins with N or n. Returns the exit code: 0 after N, 255 after Ctrl-Break,
// 1 when the graphics surface could not be opened.
int runProgram(Platform& platform);

}  // namespace ondaviva
