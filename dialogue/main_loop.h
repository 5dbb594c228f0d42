#pragma once

#include <cstdint>

#include "platform/devices/platform.h"

namespace ondaviva {

// The samples of every graph screen the main loop shows.
inline constexpr std::int16_t kPassSampleCount = 201;
// The screen row of the continue question after each graph screen.
inline constexpr int kContinueScreenRow = 25;

// The whole run: start-up, then passes of title screen, entry, sample table,
// graph screen, title screen and the continue question until the answer
// begins with N or n. Returns the exit code: 0 after N, 255 after Ctrl-Break,
// 1 when the graphics surface could not be opened.
int runProgram(Platform& platform);

}  // namespace ondaviva
