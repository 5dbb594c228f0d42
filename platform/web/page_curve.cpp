// The curve heard on the page: which cursor walk is on show and the notes
// of a move or of the whole window (platform/reading/curve_sound.h), for the
// page's script to play through WebAudio (the module's exports).
#include <emscripten.h>

#include <vector>

#include "platform/devices/shown_samples.h"
#include "platform/reading/curve_sound.h"
#include "platform/web/page_runs.h"
#include "platform/web/web_backend.h"

namespace {
// The notes ondaviva_curve_notes last gave, four numbers each.
std::vector<double> givenNotes;

// The samples of the walk on show, or nullptr when they are not the walk's.
const ondaviva::ShownSamples* walkSamples(const ondaviva::WebBackend& backend) {
    const ondaviva::ShownSamples* shown = ondaviva::liveShownSamples();
    if (!shown || backend.walkSerial() == 0) return nullptr;
    if (static_cast<int>(shown->t.size()) != backend.walkCount()) return nullptr;
    return shown;
}
}  // namespace

extern "C" {

// The cursor walk on show: its number in this run (0: none) and, in *index,
// the sample the cursor stands on.
EMSCRIPTEN_KEEPALIVE int ondaviva_curve_walk(int* index) {
    auto* backend = ondaviva::WebBackend::active();
    *index = 0;
    if (!backend || !walkSamples(*backend)) return 0;
    *index = backend->walkIndex().value_or(0);
    return backend->walkSerial();
}

// The notes of a move of the walk on show from sample before to sample
// after, or of the whole window when before < 0: *count notes of four
// numbers each (voice 0 first sinusoid, 1 second, 2 tick, 3 mark; start
// and length in ms; Hz). None when no walk is on show or a sample is not
// one of its own.
EMSCRIPTEN_KEEPALIVE const double* ondaviva_curve_notes(int before, int after, int* count) {
    using namespace ondaviva;
    *count = 0;
    givenNotes.clear();
    auto* backend = WebBackend::active();
    const ShownSamples* shown = backend ? walkSamples(*backend) : nullptr;
    if (!shown) return nullptr;
    const std::vector<CurveNote> notes = before < 0 ? windowNotes(*shown) : moveNotes(*shown, before, after);
    for (const CurveNote& n : notes) {
        givenNotes.push_back(static_cast<double>(static_cast<int>(n.voice)));
        givenNotes.push_back(n.startMs);
        givenNotes.push_back(n.lengthMs);
        givenNotes.push_back(n.hz);
    }
    *count = static_cast<int>(notes.size());
    return givenNotes.empty() ? nullptr : givenNotes.data();
}

}  // extern "C"
