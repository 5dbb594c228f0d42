// ondaviva-headless: the program on the in-memory console and graphics
// surface, typing a key script, with a virtual clock, a trace and snapshots.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "dialogue/main_loop.h"
#include "platform/devices/console.h"
#include "platform/devices/platform.h"
#include "platform/devices/shown_samples.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/theme.h"
#include "platform/figures/drawing.h"
#include "platform/figures/sample_csv.h"
#include "platform/headless/gif_library.h"
#include "platform/headless/gif_writer.h"
#include "platform/headless/runner_options.h"
#include "platform/headless/snapshots.h"
#include "platform/headless/virtual_speaker.h"
#include "platform/headless/wait_hook.h"
#include "platform/keys/key_script.h"
#include "platform/keys/script_keyboard.h"
#include "platform/pictures/whole_file.h"
#include "platform/text/language.h"
#include "platform/trace/trace_log.h"
#include "platform/trace/tracing_graphics.h"
#include "platform/trace/tracing_speaker.h"

namespace ondaviva {
namespace {

constexpr int kExitBadCommandLine = 2;
constexpr int kExitScriptExhausted = 3;
// The run ended, but what it was asked to record is incomplete: a run whose
// trace or snapshots were lost must not look like a good one.
constexpr int kExitOutputLost = 4;
constexpr const char* kProgramName = "ondaviva-headless";

// The runner writes its few messages with C stdio: the standard streams
// would cost every run their start-up (the C++ locale), trace or not.
void say(std::FILE* to, const std::string& text) { std::fputs(text.c_str(), to); }

void complain(const std::string& message) {
    say(stderr, std::string(kProgramName) + ": " + message + "\n");
}

int refuse(const std::string& message) {
    complain(message);
    return kExitBadCommandLine;
}

// A script longer than this cannot be a sensible one (it would type far more
// keys than a script may hold); refusing it keeps memory bounded.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// The whole script, or nothing when it cannot be read or is too long.
std::optional<std::string> readAll(std::FILE* in, const std::string& name, std::string& problem) {
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        text.append(buffer, got);
        if (text.size() > kMaxScriptBytes) {
            problem = trf("the key script %s is longer than %d MiB",
                          {name, std::to_string(kMaxScriptBytes >> 20)});
            return std::nullopt;
        }
    }
    if (std::ferror(in)) {
        problem = trf("the key script %s cannot be read", {name});
        return std::nullopt;
    }
    return text;
}

// Everything is checked before anything runs: on a refusal no trace and no
// snapshot is written.
struct Prepared {
    std::vector<ScriptItem> keys;
    std::unique_ptr<std::ofstream> traceFile;
    int gifDelay = kDefaultGifDelayMs / 10;  // hundredths of a second
};

// Whether a file the run writes only at its end can go where it is named:
// the name is not a folder's and its folder is there now.
enum class OutputPlace { Usable, Folder, NoFolder };
OutputPlace outputPlace(const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code ec;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (std::filesystem::is_directory(path, ec)) return OutputPlace::Folder;
    if (!std::filesystem::is_directory(folder, ec)) return OutputPlace::NoFolder;
    return OutputPlace::Usable;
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
    switch (outputPlace(*o.gifFile)) {
        case OutputPlace::Folder:
            return refuse(trf("cannot write the GIF %s (it is a folder)", {*o.gifFile}));
        case OutputPlace::NoFolder:
            return refuse(trf("cannot write the GIF %s (no such folder)", {*o.gifFile}));
        case OutputPlace::Usable: break;
    }
    std::string unavailable;
    if (!gifLibrary(&unavailable)) return refuse(unavailable);
    return 0;
}

// A file the run writes at its end: its folder must be there now.
int prepareOutputFile(const std::string& what, const std::string& file) {
    switch (outputPlace(file)) {
        case OutputPlace::Folder:
            return refuse(trf("cannot write the %s %s (it is a folder)", {what, file}));
        case OutputPlace::NoFolder:
            return refuse(trf("cannot write the %s %s (no such folder)", {what, file}));
        case OutputPlace::Usable: break;
    }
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
    if (o.snapDir) {
        std::error_code ec;
        std::filesystem::create_directories(*o.snapDir, ec);
        if (!std::filesystem::is_directory(*o.snapDir))
            return refuse(trf("cannot use the snapshot folder %s", {*o.snapDir}));
    }
    if (o.traceFile) {
        p.traceFile =
            std::make_unique<std::ofstream>(*o.traceFile, std::ios::binary | std::ios::trunc);
        if (!*p.traceFile) return refuse(trf("cannot write the trace %s", {*o.traceFile}));
    }
    return 0;
}

int run(const RunnerOptions& o, Prepared& p) {
    std::unique_ptr<Snapshots> snapshots;
    ScriptKeyboard keyboard(std::move(p.keys), [&] {
        if (snapshots) snapshots->takeNext();
    });
    WaitHook waits(keyboard);
    Console console(waits);
    const bool noDisplay = o.noDisplay;
    SoftwareGraphics graphics(console,
                              {[noDisplay] { return !noDisplay; }, o.fontDir.value_or("")});
    VirtualSpeaker speaker;
    // The figures are drawn again from what the surface received; the
    // last graph screen's samples are kept for them and for the CSV.
    Drawing drawing;
    std::optional<ShownSamples> shown;
    if (o.svg || o.pdf) graphics.setDrawingListener(&drawing);
    if (o.snapDir) {
        snapshots = std::make_unique<Snapshots>(*o.snapDir, console, graphics);
        snapshots->setFigures({o.svg, o.pdf, &drawing, [&]() -> const ShownSamples* {
                                   return shown ? &*shown : nullptr;
                               }});
    }
    std::optional<GifRecorder> gif;
    if (o.gifFile) {
        gif.emplace(*o.gifFile, p.gifDelay);
        waits.onWait = [&] {
            if (graphics.isOpen()) gif->addFrame(graphics.surface().data());
        };
    }

    std::optional<TraceLog> trace;
    std::optional<TracingGraphics> tracedGraphics;
    std::optional<TracingSpeaker> tracedSpeaker;
    if (p.traceFile) {
        trace.emplace(*p.traceFile);
        tracedGraphics.emplace(graphics, *trace);
        tracedSpeaker.emplace(speaker, *trace);
        console.setTrace(&*trace);
    }
    Platform platform{console, tracedGraphics ? static_cast<Graphics&>(*tracedGraphics) : graphics,
                      tracedSpeaker ? static_cast<Speaker&>(*tracedSpeaker) : speaker};
    if (o.svg || o.pdf || o.csvFile) platform.graphScreenShown = [&](const ShownSamples& s) { shown = s; };

    int code = 0;
    try {
        code = runProgram(platform);
    } catch (const ScriptExhausted&) {
        complain(tr("the key script ran out while the program waited for a key"));
        code = kExitScriptExhausted;
    }
    bool outputLost = false;
    if (snapshots) {
        snapshots->takeFinal();
        for (const auto& failure : snapshots->failures())
            complain(trf("snapshot not written: %s", {failure}));
        outputLost = !snapshots->failures().empty();
    }
    if (gif) {
        const std::string error = gif->finish();
        if (!error.empty()) complain(error);
        outputLost = outputLost || !error.empty();
    }
    if (o.csvFile) {
        std::string error;
        if (!shown) {
            error = trf("no graph screen was shown: the CSV %s was not written", {*o.csvFile});
        } else {
            const WholeFileResult written = writeWholeFile(*o.csvFile, sampleCsv(*shown, o.csvDecimalComma));
            if (!written.ok()) error = trf("the CSV %s was not written: %s", {*o.csvFile, std::strerror(written.error)});
        }
        if (!error.empty()) complain(error);
        outputLost = outputLost || !error.empty();
    }
    if (trace) {
        trace->line("exit " + std::to_string(code));
        if (!*p.traceFile) {
            complain(trf("the trace %s could not be written completely", {*o.traceFile}));
            outputLost = true;
        }
    }
    if (outputLost) return kExitOutputLost;
    return code;
}

}  // namespace
}  // namespace ondaviva

int main(int argc, char** argv) {
    using namespace ondaviva;
    // The language the environment names, unless --lang names another;
    // Italian when neither does.
    const auto folders = catalogueFolders();
    startLanguageFromEnvironment(folders);
    const ParsedOptions parsed =
        parseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return refuse(trf("%s (see --help)", {parsed.error}));
    if (parsed.options.language) loadLanguage(*parsed.options.language, folders);
    if (parsed.options.help) {
        say(stdout, tr(kRunnerUsage));
        return 0;
    }
    if (parsed.options.version) {
        say(stdout, std::string(kProgramName) + " " + ONDAVIVA_VERSION + "\n");
        return 0;
    }
    Prepared prepared;
    if (const int refused = prepare(parsed.options, prepared)) return refused;
    return run(parsed.options, prepared);
}
