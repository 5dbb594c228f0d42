#pragma once

#include <functional>

#include "platform/devices/console.h"
#include "platform/devices/graphics.h"
#include "platform/devices/shown_samples.h"
#include "platform/devices/speaker.h"
#include "platform/devices/walk_watcher.h"

namespace ondaviva {

// The services the program logic is handed. Nothing in dialogue/, model/,
// graph/, single_signal/ or two_signal/ reaches a backend any other way.
struct Platform {
    Console& console;
    Graphics& graphics;
    Speaker& speaker;
    // Told where the cross cursor of a graph screen walks, for a backend
    // that lets a pointer walk it (none: nobody is told).
    WalkWatcher* walkWatcher = nullptr;
    // Optional: told what each graph screen shows as it opens (for the
    // figures' descriptions and the samples' CSV).
    std::function<void(const ShownSamples&)> graphScreenShown = {};
    // Optional: told why the entry refused an answer, in the program's words
    // (Italian, for tr), before the question is asked again (for a page that
    // says it beside the screen; the screen itself stays silent).
    std::function<void(const char* reason)> answerRefused = {};
    // Optional: while it points to true, a comma typed in a number of the
    // entry is taken as its decimal point (3,14 as 3.14), as students write
    // numbers; otherwise the entry refuses it as ever.
    const bool* decimalComma = nullptr;
};

}  // namespace ondaviva
