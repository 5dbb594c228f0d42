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
    // Italian when neither does. --lang is put in use before the rest is
    // read, so that a refusal of any option is said in it.
    const auto folders = catalogueFolders();
    startLanguageFromEnvironment(folders);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto asked = runnerLanguageOption(args)) {
        // An unknown one is refused with the rest of the command line.
        if (const Result<std::string_view> code = spokenLanguage(*asked)) {
            if (const Status loaded = loadLanguage(*code, folders); !loaded) complain(loaded.reason());
        }
    }
    // The language now in use, said once it is chosen: its catalogue's
    // plural forms, when they cannot be read.
    if (const Status plural = pluralFormsInUse(); !plural) complain(plural.reason());
    const Result<RunnerOptions> parsed = parseRunnerOptions(args);
    if (!parsed) return refuse(optionRefusal(parsed.reason()));
    const RunnerOptions& options = *parsed;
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
