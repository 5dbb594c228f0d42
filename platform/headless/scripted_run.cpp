#include "platform/headless/scripted_run.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/devices/console.h"
#include "platform/devices/shown_samples.h"
#include "platform/devices/software_graphics.h"
#include "platform/figures/drawing.h"
#include "platform/figures/sample_csv.h"
#include "platform/files/output_file.h"
#include "platform/headless/runner_messages.h"
#include "platform/headless/snapshots.h"
#include "platform/headless/virtual_speaker.h"
#include "platform/headless/wait_hook.h"
#include "platform/keys/script_keyboard.h"
#include "platform/text/language.h"
#include "platform/trace/trace_log.h"
#include "platform/trace/tracing_console.h"
#include "platform/trace/tracing_graphics.h"
#include "platform/trace/tracing_speaker.h"

namespace ondaviva {
namespace {

// The last graph screen's samples as the CSV file FILE.
Status writeCsv(const std::string& file, const std::optional<ShownSamples>& shown, bool decimalComma,
                bool byteOrderMark) {
    if (!shown) return Failed{trf("no graph screen was shown: the CSV %s was not written", {file})};
    if (const Status written = writeFileSafely(file, sampleCsv(*shown, decimalComma, byteOrderMark)); !written)
        return Failed{trf("the CSV %s was not written: %s", {file, written.reason()})};
    return {};
}

}  // namespace

int runPrepared(const RunnerOptions& o, Prepared& p, const RunnerProgram& program) {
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
        snapshots->setFigures({o.svg, o.pdf, &drawing,
                               [&]() -> const ShownSamples* { return shown ? &*shown : nullptr; },
                               p.figureCentimetres});
        snapshots->setPngScale(p.pngScale);
    }
    std::optional<GifRecorder> gif;
    if (o.gifFile) gif.emplace(*o.gifFile, p.gifDelay);
    // A graph screen is shown once it waits with the graphics open: the
    // samples it announced count from then (with no display, never).
    std::optional<ShownSamples> announced;
    waits.onWait = [&] {
        if (!graphics.isOpen()) return;
        if (announced) {
            shown = std::move(announced);
            announced.reset();
        }
        if (gif) gif->addFrame(graphics.surface().data());
    };

    std::optional<std::ostream> traceStream;
    std::optional<TraceLog> trace;
    std::optional<TracingGraphics> tracedGraphics;
    std::optional<TracingSpeaker> tracedSpeaker;
    std::optional<TracingConsole> tracedConsole;
    if (p.traceFile) {
        traceStream.emplace(p.traceFile.get());
        trace.emplace(*traceStream);
        tracedGraphics.emplace(graphics, *trace);
        tracedSpeaker.emplace(speaker, *trace);
        tracedConsole.emplace(console, *trace);
    }
    Platform platform{console, tracedGraphics ? static_cast<Graphics&>(*tracedGraphics) : graphics,
                      tracedSpeaker ? static_cast<Speaker&>(*tracedSpeaker) : speaker};
    platform.decimalComma = &o.acceptComma;
    if (o.svg || o.pdf || o.csvFile) platform.graphScreenShown = [&](const ShownSamples& s) { announced = s; };

    int code = 0;
    try {
        code = program(platform);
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
        if (const Status written = gif->finish(); !written) {
            complain(written.reason());
            outputLost = true;
        }
    }
    if (o.csvFile) {
        if (const Status written = writeCsv(*o.csvFile, shown, o.csvDecimalComma, o.csvBom); !written) {
            complain(written.reason());
            outputLost = true;
        }
    }
    if (trace) {
        trace->line("exit " + std::to_string(code));
        if (const Status written = p.traceFile->commit(); !written) {
            complain(trf("the trace %s was not written: %s", {*o.traceFile, written.reason()}));
            outputLost = true;
        }
    }
    // The snapshot folder holds this run's snapshots alone once all it was
    // asked to write is written: an earlier run's left over go.
    if (snapshots && !outputLost && code != kExitScriptExhausted) {
        const std::vector<std::string> kept = snapshots->removeEarlierRuns();
        for (const auto& failure : kept) complain(trf("snapshot of an earlier run not removed: %s", {failure}));
        outputLost = !kept.empty();
    }
    if (outputLost) return kExitOutputLost;
    return code;
}

}  // namespace ondaviva
