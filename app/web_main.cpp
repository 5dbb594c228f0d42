// ondaviva in the browser: the program on the page's canvas. The page calls
// ondaviva_run once the module is ready, and again for every fresh run; the
// runs and the page's other exports are in platform/web/page_runs.h.
#include <emscripten.h>

#include <cstddef>
#include <string_view>

#include "dialogue/main_loop.h"
#include "graph/screen_areas.h"
#include "platform/web/page_runs.h"

namespace {

int areaOf(int x, int y) {
    return static_cast<int>(ondaviva::screenAreaOf(x, y));
}

}  // namespace

// One run of the program, typing the key script first (size bytes of
// UTF-8, none when size is 0).
extern "C" EMSCRIPTEN_KEEPALIVE void ondaviva_run(const char* script, int size) {
    const std::string_view keys(script, size > 0 ? static_cast<std::size_t>(size) : 0);
    ondaviva::runOnPage({ondaviva::runProgram, areaOf}, keys);
}
