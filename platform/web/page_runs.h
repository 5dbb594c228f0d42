#pragma once

// The page's runs of the program: one at a time, from the title screen to
// its end, on the web backend; the page's other exports (page_runs.cpp)
// reach the run on show, or the last one that ended.
#include <functional>
#include <string_view>

#include "platform/devices/platform.h"
#include "platform/devices/shown_samples.h"
#include "platform/reading/screen_text.h"

namespace ondaviva {

// What the page runs: the program on its platform (returns the exit code),
// and which part of a graph screen a point is in, for the text layer.
struct PageProgram {
    std::function<int(Platform&)> run;
    ScreenAreaOf areaOf = nullptr;
};

// One run, typing script (the runner's syntax, UTF-8) first. Suspends at
// every wait; the page learns the exit code through its ended() handler.
void runOnPage(const PageProgram& program, std::string_view script);

// The page's "Virgola decimale" choice: while true, a comma typed in a
// number of the entry (or given in the parameter panel) is its decimal point.
bool& pageDecimalComma();

// The samples of the graph screen the run on show last showed (nullptr:
// none, or no run on show).
const ShownSamples* liveShownSamples();

}  // namespace ondaviva
