#pragma once

#include <memory>
#include <vector>

#include "platform/base/result.h"
#include "platform/figures/figures.h"
#include "platform/files/line_file.h"
#include "platform/headless/gif_writer.h"
#include "platform/headless/runner_options.h"
#include "platform/keys/key_script.h"

namespace ondaviva {

// What a run needs that was checked before anything ran: on a refusal no
// trace and no snapshot is written.
struct Prepared {
    std::vector<ScriptItem> keys;
    std::unique_ptr<LineFile> traceFile;  // open: its temporary file made
    int gifDelay = kDefaultGifDelayMs / 10;  // hundredths of a second
    double figureCentimetres = kDefaultFigureCentimetres;
    int pngScale = 1;
};

// Reads and parses the key script, checks every option against the files
// and folders it names and opens the trace; or fails with the line that
// says why, as the runner prints it (the run is then refused with exit 2).
Result<Prepared> prepareRun(const RunnerOptions& o);

}  // namespace ondaviva
