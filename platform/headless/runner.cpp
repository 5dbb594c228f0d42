#include "platform/headless/runner.h"

#include <csignal>
#include <string>
#include <vector>

#include "platform/files/signal_cleanup.h"
#include "platform/headless/run_preparation.h"
#include "platform/headless/runner_messages.h"
#include "platform/headless/runner_options.h"
#include "platform/headless/scripted_run.h"
#include "platform/text/language.h"

namespace ondaviva {

int runHeadless(int argc, char** argv, const RunnerProgram& program) {
    // A run ended by a signal removes the files it had begun and keeps its
    // trace so far; every earlier file stays whole.
    cleanUpOnSignals({SIGTERM, SIGINT, SIGHUP});
    // The language the environment names, unless --lang names another;
    // Italian when neither does.
    const auto folders = catalogueFolders();
    startLanguageFromEnvironment(folders);
    const Result<RunnerOptions> parsed =
        parseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) return refuse(trf("%s (see --help)", {parsed.reason()}));
    const RunnerOptions& options = *parsed;
    if (options.language)
        if (const Status loaded = loadLanguage(*options.language, folders); !loaded) complain(loaded.reason());
    if (options.help) {
        say(stdout, trf(kRunnerUsage, {knownLanguageList()}));
        return 0;
    }
    if (options.version) {
        say(stdout, std::string(kRunnerName) + " " + ONDAVIVA_VERSION + "\n");
        return 0;
    }
    Result<Prepared> prepared = prepareRun(options);
    if (!prepared) {
        say(stderr, prepared.reason() + "\n");
        return kExitBadCommandLine;
    }
    return runPrepared(options, *prepared, program);
}

}  // namespace ondaviva
