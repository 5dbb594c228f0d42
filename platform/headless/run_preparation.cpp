#include "platform/headless/run_preparation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/devices/theme.h"
#include "platform/files/output_file.h"
#include "platform/headless/gif_library.h"
#include "platform/headless/runner_messages.h"
#include "platform/headless/script_input.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

// A file the run writes: it can go where it is named (a regular file or
// none, in a folder that is there), or the run is refused now.
int prepareOutputFile(const std::string& what, const std::string& file) {
    const std::string why = unwritableReason(file);
    return why.empty() ? 0 : refuse(trf("cannot write the %s %s (%s)", {what, file, why}));
}

// The GIF is made only at the end of a run that showed a graph screen; what
// can be known now is checked now.
int prepareGif(const RunnerOptions& o, Prepared& p) {
    if (o.gifDelay && !o.gifFile) return refuse(trf("option %s needs %s", {"--gif-delay", "--gif FILE"}));
    if (!o.gifFile) return 0;
    if (o.gifDelay) {
        const GifDelay delay = parseGifDelay(*o.gifDelay);
        if (!delay.error.empty()) return refuse(delay.error);
        if (!delay.note.empty()) complain(delay.note);
        p.gifDelay = delay.centiseconds;
    }
    if (const int refused = prepareOutputFile("GIF", *o.gifFile)) return refused;
    std::string unavailable;
    if (!gifLibrary(&unavailable)) return refuse(unavailable);
    return 0;
}

// The figures, the CSV and the theme.
int prepareFigures(const RunnerOptions& o) {
    if (o.svg && !o.snapDir) return refuse(trf("option %s needs %s", {"--svg", "--snap DIR"}));
    if (o.pdf && !o.snapDir) return refuse(trf("option %s needs %s", {"--pdf", "--snap DIR"}));
    if (o.csvDecimalComma && !o.csvFile) return refuse(trf("option %s needs %s", {"--csv-decimal-comma", "--csv FILE"}));
    if (o.csvFile)
        if (const int refused = prepareOutputFile("CSV", *o.csvFile)) return refused;
    if (o.theme) {
        const std::optional<Theme> theme = parseTheme(*o.theme);
        if (!theme) return refuse(trf("unknown theme %s (standard or print)", {*o.theme}));
        useTheme(*theme);
    }
    return 0;
}

}  // namespace

int prepare(const RunnerOptions& o, Prepared& p) {
    const std::string scriptName = o.keysFile.value_or("<stdin>");
    std::optional<std::string> text;
    std::string problem;
    if (o.keysFile) {
        std::FILE* in = std::fopen(o.keysFile->c_str(), "rb");
        if (!in) return refuse(trf("cannot read the key script %s", {*o.keysFile}));
        text = readAll(in, scriptName, problem);
        std::fclose(in);
    } else {
        text = readAll(stdin, scriptName, problem);
    }
    if (!text) return refuse(problem);
    KeyScript script = parseKeyScript(*text);
    if (script.error) {
        say(stderr, describeKeyScriptError(*script.error, scriptName) + "\n");
        return kExitBadCommandLine;
    }
    p.keys = std::move(script.items);
    if (const int refused = prepareGif(o, p)) return refused;
    if (const int refused = prepareFigures(o)) return refused;
    if (o.traceFile) {
        // Written as the run goes, under a temporary name until its end
        // (a refusal after this removes it again).
        p.traceFile = std::make_unique<LineFile>();
        if (!p.traceFile->open(*o.traceFile))
            return refuse(trf("cannot write the trace %s (%s)", {*o.traceFile, p.traceFile->error()}));
    }
    if (o.snapDir) {
        std::error_code ec;
        std::filesystem::create_directories(*o.snapDir, ec);
        if (!std::filesystem::is_directory(*o.snapDir))
            return refuse(trf("cannot use the snapshot folder %s", {*o.snapDir}));
    }
    return 0;
}

}  // namespace ondaviva
