// What the page's own controls ask of the program: the parameter panel's
// check of its answers, the pass it types with them and the answers the
// screen on show was drawn from, and the steps of
// the cursor walk that goes by itself. Everything reaches the program as
// keys, through the same wait as the user's own.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "dialogue/main_loop.h"
#include "dialogue/parameter_entry.h"
#include "model/program_state.h"
#include "platform/devices/console.h"
#include "platform/devices/shown_samples.h"
#include "platform/web/page_runs.h"
#include "platform/web/web_backend.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" {

// The answers of one pass (UTF-8, one a line: the choice, then peak, angular
// frequency and initial argument of each sinusoid), checked as the entry
// checks them as they are typed. Returns why the first refused one is
// refused (the program's words, the msgid the page shows in its language)
// and its question (0 the choice, 1-6) in *question; all taken: "" and -1.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_check_answers(const char* text, int* question) {
    using namespace ondaviva;
    ProgramState state;
    state.sampleCount = kPassSampleCount;
    const auto refusal = checkAnswers(linesOf(text), state, pageDecimalComma());
    *question = refusal ? refusal->question : -1;
    return refusal ? refusal->reason : "";
}

// Types a pass with the answers (as ondaviva_check_answers takes them; the
// caller checked them) from where the program is: on a graph screen it is
// left with Esc and continued with S; at the continue question S; at the
// first question the answers alone. The cursor then walks to the sample it
// stood on (keep 1). Returns 0 when typed, 1 when the program is in the
// middle of a line or of the entry (nothing typed), 2 when no run waits, 3
// while a script is still being typed (nothing typed: try again later).
EMSCRIPTEN_KEEPALIVE int ondaviva_type_pass(const char* text, int keep) {
    using namespace ondaviva;
    WebBackend* backend = WebBackend::active();
    if (!backend || !backend->console()) return 2;
    if (backend->typingScript()) return 3;
    std::string leave;
    std::size_t unrecorded = 0;
    int sample = backend->lastWalkIndex();
    if (const auto index = backend->walkIndex()) {
        leave = "<Esc>S\n";
        unrecorded = 3;
        sample = *index;
    } else {
        const Console& console = *backend->console();
        if (backend->keysSinceLine() != 0) return 1;
        if (console.cursorRow() == kContinueScreenRow) {
            leave = "S\n";
            unrecorded = 2;
        } else if (console.cursorRow() != entryTexts().front().screenRow) {
            return 1;
        }
    }
    std::string script = leave;
    // The answers as lines, every character as it stands ('<' doubled).
    for (const std::string& line : linesOf(text)) {
        for (char c : line) script += c == '<' ? std::string("<<") : std::string(1, c);
        script += '\n';
    }
    if (keep && sample > 0) script += "<Right*" + std::to_string(sample) + ">";
    return backend->typeNow(script, unrecorded) ? 0 : 1;
}

// The sinusoids of the last graph screen of the run on show, as the
// dialogue took them: *values holds peak, angular frequency and initial
// argument of each (room for six). Returns how many (0: no graph screen yet).
EMSCRIPTEN_KEEPALIVE int ondaviva_shown_sinusoids(double* values) {
    const ondaviva::ShownSamples* shown = ondaviva::liveShownSamples();
    if (!shown) return 0;
    const std::size_t count = std::min<std::size_t>(shown->sinusoids.size(), 2);
    for (std::size_t k = 0; k < count; ++k) {
        values[3 * k] = shown->sinusoids[k].peak;
        values[3 * k + 1] = shown->sinusoids[k].omega;
        values[3 * k + 2] = shown->sinusoids[k].alpha;
    }
    return static_cast<int>(count);
}

// One step of the cursor walk that goes by itself (direction 1 Right, -1
// Left), turning at either end; returns the direction taken, 0 when no walk
// is on show. *index and *count: the sample it stands on and how many there are.
EMSCRIPTEN_KEEPALIVE int ondaviva_walk_step(int direction, int* index, int* count) {
    auto* backend = ondaviva::WebBackend::active();
    *index = 0;
    *count = 0;
    if (!backend) return 0;
    const int taken = direction == 0 ? 0 : backend->walkStep(direction);
    *index = backend->walkIndex().value_or(0);
    *count = backend->walkCount();
    return taken;
}

}  // extern "C"
