#pragma once

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/speaker.h"

namespace ondaviva {

// The services the program logic is handed. Nothing in dialogue/, model/,
// graph1/ or graph2/ reaches a backend any other way.
struct Platform {
    Console& console;
    Graphics& graphics;
    Speaker& speaker;
};

}  // namespace ondaviva
