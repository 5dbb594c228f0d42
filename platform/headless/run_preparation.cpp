#include "platform/headless/run_preparation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// A file the run writes (WHAT names it): it can go where it is named (a
// regular file or none, in a folder that is there), or the run is refused now.
Status checkOutputFile(const std::string& what, const std::string& file) {
    const Status writable = checkWritable(file);
    if (!writable) return Failed{trf("cannot write the %s %s (%s)", {what, file, writable.reason()})};
    return {};
}

// An option given without the one it goes with.
Failed<std::string> needs(const char* option, const char* other) {
    return Failed{optionRefusal(trf("option %s needs %s", {option, other}))};
}

// The GIF is made only at the end of a run that showed a graph screen; what
// can be known now is checked now.
Status prepareGif(const RunnerOptions& o, Prepared& p) {
    if (o.gifDelay && !o.gifFile) return needs("--gif-delay", "--gif FILE");
    if (!o.gifFile) return {};
    if (o.gifDelay) {
        const Result<GifDelay> delay = parseGifDelay(*o.gifDelay);
        if (!delay) return Failed{optionRefusal(delay.reason())};
        if (!delay->note.empty()) complain(delay->note);
        p.gifDelay = delay->centiseconds;
    }
    if (Status usable = checkOutputFile("GIF", *o.gifFile); !usable) return usable;
    if (const Result<const GifLibrary*> library = openGifLibrary(); !library) return Failed{library.reason()};
    return {};
}

// The figures, their sizes, the CSV and the theme.
Status prepareFigures(const RunnerOptions& o, Prepared& p) {
    if (o.svg && !o.snapDir) return needs("--svg", "--snap DIR");
    if (o.pdf && !o.snapDir) return needs("--pdf", "--snap DIR");
    if (o.csvDecimalComma && !o.csvFile)
        return needs("--csv-decimal-comma", "--csv FILE");
    if (o.csvBom && !o.csvFile) return needs("--csv-bom", "--csv FILE");
    if (o.figureWidth && !o.svg && !o.pdf)
        return needs("--figure-width", "--svg / --pdf");
    if (o.pngScale && !o.snapDir) return needs("--png-scale", "--snap DIR");
    if (o.figureWidth) {
        // A number of centimetres, as a user types it ("8", "12.5").
        char* end = nullptr;
        const double cm = std::strtod(o.figureWidth->c_str(), &end);
        if (end == o.figureWidth->c_str() || *end != '\0' || !(cm >= kMinFigureCentimetres && cm <= kMaxFigureCentimetres))
            return Failed{optionRefusal(
                trf("figure width %s is not a number of centimetres from 1 to 500", {*o.figureWidth}))};
        p.figureCentimetres = cm;
    }
    if (o.pngScale) {
        const std::string& n = *o.pngScale;
        if (n.size() != 1 || n[0] < '1' || n[0] > '8')
            return Failed{optionRefusal(trf("PNG scale %s is not a whole number from 1 to 8", {n}))};
        p.pngScale = n[0] - '0';
    }
    if (o.csvFile)
        if (Status usable = checkOutputFile("CSV", *o.csvFile); !usable) return usable;
    if (o.theme) {
        const Result<Theme> theme = parseTheme(*o.theme);
        if (!theme) return Failed{optionRefusal(theme.reason())};
        useTheme(*theme);
    }
    return {};
}

// The key script's text, from its file or from standard input.
Result<std::string> keyScriptText(const RunnerOptions& o) {
    if (!o.keysFile) return readKeyScriptText(stdin, "<stdin>");
    std::FILE* in = std::fopen(o.keysFile->c_str(), "rb");
    if (!in) return Failed{trf("cannot read the key script %s (%s)", {*o.keysFile, std::strerror(errno)})};
    Result<std::string> text = readKeyScriptText(in, *o.keysFile);
    std::fclose(in);
    return text;
}

Failed<std::string> refusal(const std::string& message) {
    return Failed{std::string(kRunnerName) + ": " + message};
}

}  // namespace

Result<Prepared> prepareRun(const RunnerOptions& o) {
    Prepared p;
    const Result<std::string> text = keyScriptText(o);
    if (!text) return refusal(text.reason());
    auto script = parseKeyScript(*text);
    if (!script) return Failed{describeKeyScriptError(script.reason(), o.keysFile.value_or("<stdin>"))};
    p.keys = std::move(script).value();
    if (const Status gif = prepareGif(o, p); !gif) return refusal(gif.reason());
    if (const Status figures = prepareFigures(o, p); !figures) return refusal(figures.reason());
    if (o.traceFile) {
        // Written as the run goes, under a temporary name until its end
        // (a refusal after this removes it again).
        p.traceFile = std::make_unique<LineFile>();
        if (const Status opened = p.traceFile->open(*o.traceFile); !opened)
            return refusal(trf("cannot write the trace %s (%s)", {*o.traceFile, opened.reason()}));
    }
    if (o.snapDir) {
        std::error_code ec;
        std::filesystem::create_directories(*o.snapDir, ec);
        if (!std::filesystem::is_directory(*o.snapDir))
            return refusal(trf("cannot use the snapshot folder %s (%s)",
                               {*o.snapDir, ec ? ec.message() : std::string(tr("not a folder"))}));
    }
    return p;
}

}  // namespace ondaviva
