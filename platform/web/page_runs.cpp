// The page's runs of the program and what the page asks of them while the
// program waits (the module's exports): keys, text, a pointer, a snapshot,
// a figure, the colours, the link of the screen on show. A run that ended
// keeps its screen for the page until the next one ends.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/console.h"
#include "platform/devices/platform.h"
#include "platform/devices/shown_samples.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/stroke_font.h"
#include "platform/devices/theme.h"
#include "platform/figures/drawing.h"
#include "platform/figures/figures.h"
#include "platform/figures/sample_csv.h"
#include "platform/reading/announcement.h"
#include "platform/reading/screen_text.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_data.h"
#include "platform/web/page_runs.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_keys.h"

namespace {
// The last screen of the run that ended, for a snapshot after the end, and
// the key script that rebuilds it (none: too many keys).
std::vector<std::uint32_t> finalSnapshot;
int finalWidth = 0;
int finalHeight = 0;

// The text cursor stays lit (the page asked for no motion), for every run.
bool steadyCursor = false;

std::optional<std::string> finalLink = std::string();
// The script ondaviva_link_script last gave.
std::string givenLink;

// What the figures are drawn from: the recording of what the graphics
// surface received and the samples of the last graph screen shown. A run
// that ended keeps its console and surface until the next one ends, so
// that its last screen can still be saved, and recoloured.
struct Run {
    ondaviva::WebBackend backend;
    ondaviva::Console console{backend};
    ondaviva::SoftwareGraphics graphics{console, ondaviva::SoftwareGraphics::Options{}};
    ondaviva::Drawing drawing;
    std::optional<ondaviva::ShownSamples> shown;
};
Run* liveRun = nullptr;
std::unique_ptr<Run> endedRun;
Run* shownRun() {
    return liveRun ? liveRun : endedRun.get();
}
// The figure ondaviva_figure last gave.
std::string givenFigure;

// How the page's text layer reads the screen, for every run: numbers as
// speech reads them unless the screen's own strings are chosen, and the
// responses to the cursor's moves at the level chosen.
ondaviva::ReadingChoices readingChoices;
// The live run's reader of its screen (nullptr: no run).
ondaviva::ScreenNews* liveNews = nullptr;
}  // namespace

namespace ondaviva {

bool& pageDecimalComma() {
    static bool taken = false;
    return taken;
}

void runOnPage(const PageProgram& program, std::string_view script) {
    auto run = std::make_unique<Run>();
    liveRun = run.get();
    WebBackend& backend = run->backend;
    Console& console = run->console;
    SoftwareGraphics& graphics = run->graphics;
    graphics.setDrawingListener(&run->drawing);
    // The stroked font from the sets the module carries.
    graphics.useStrokeFontSets(pageFile(StrokeFont::kLatinFile), pageFile(StrokeFont::kGreekFile),
                               pageFile(StrokeFont::kCyrillicFile));
    backend.attach(console, graphics);
    // The program draws through a decorator that notes the strings on show,
    // so the page's text layer says what the graph screens say.
    NotingGraphics noting(graphics);
    ScreenNews reader(console, noting, program.areaOf);
    reader.choose(readingChoices);
    backend.readScreen(&reader);
    liveNews = &reader;
    backend.steadyCursor(steadyCursor);
    if (!script.empty()) {
        if (const Status typed = backend.typeFirst(script); !typed) page::scriptRefused(typed.reason().c_str());
    }
    Platform platform{console, noting, backend};
    platform.walkWatcher = &backend;
    platform.decimalComma = &pageDecimalComma();
    platform.answerRefused = [&backend](const char* reason) { backend.answerRefused(reason); };
    // What each graph screen shows: for the figures, and for its description
    // and the responses to the cursor's moves.
    platform.graphScreenShown = [&shown = run->shown, &reader](const ShownSamples& samples) {
        shown = samples;
        reader.graphShown(samples);
    };
    const int code = program.run(platform);
    backend.endRun();
    finalSnapshot = backend.snapshot(finalWidth, finalHeight);
    finalLink = backend.linkScript();
    backend.retire();
    liveNews = nullptr;
    liveRun = nullptr;
    endedRun = std::move(run);
    page::ended(code);
}

const ShownSamples* liveShownSamples() {
    return liveRun && liveRun->shown ? &*liveRun->shown : nullptr;
}

}  // namespace ondaviva

extern "C" {

// A file of the screen on show (or of the last one of a run that ended):
// kind 0 its SVG figure, 1 its PDF figure, 2 the CSV of the samples of the
// last graph screen shown in the run (none: null), 3 the same with ';'
// between the fields and ',' in the numbers, 4 and 5 those two starting
// with a byte order mark. The bytes are those the runner writes for the
// same keys; their count goes to size. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_figure(int kind, int* size) {
    using namespace ondaviva;
    *size = 0;
    Run* run = shownRun();
    if (!run) return nullptr;
    if (kind >= 2) {
        if (!run->shown) return nullptr;
        givenFigure = sampleCsv(*run->shown, kind % 2 == 1, kind >= 4);
    } else {
        const FigureFormat format = kind == 1 ? FigureFormat::Pdf : FigureFormat::Svg;
        givenFigure = run->graphics.isOpen()
                          ? graphScreenFigure(format, run->drawing, currentPalette(),
                                              graphScreenCaption(run->shown ? &*run->shown : nullptr))
                          : textScreenFigure(format, run->console, currentPalette(),
                                             textScreenCaption(run->console));
    }
    *size = static_cast<int>(givenFigure.size());
    return givenFigure.data();
}

// What a saved file's name adds to say what it shows ("_y_10_314.16_30"):
// of the screen on show (samples 0: nothing on the text screen) or of the
// last graph screen's samples (samples 1, for the CSV). Valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_file_suffix(int samples) {
    using namespace ondaviva;
    static std::string given;
    given.clear();
    Run* run = shownRun();
    if (run && run->shown && (samples || run->graphics.isOpen())) given = figureFileSuffix(&*run->shown);
    return given.c_str();
}

// The page's "Virgola decimale": 1 takes a comma typed in a number as its
// decimal point from now on (the question being answered too), 0 refuses it.
EMSCRIPTEN_KEEPALIVE void ondaviva_decimal_comma(int on) { ondaviva::pageDecimalComma() = on != 0; }

// The colours of every picture from now on: 1 the print theme (white
// paper), 2 the contrast theme (low vision), 0 (or any other) the
// program's own. The screen on show is drawn again in them.
EMSCRIPTEN_KEEPALIVE void ondaviva_theme(int chosen) {
    using namespace ondaviva;
    const Theme theme = chosen == 1 ? Theme::Print : chosen == 2 ? Theme::Contrast : Theme::Standard;
    const Theme old = currentTheme();
    if (theme == old) return;
    useTheme(theme);
    if (Run* run = shownRun()) {
        // Text the graph screen drew in the background colour has that
        // theme's ink on the surface: it takes the new one. (The screens
        // draw no other text in colour 8, the ink of both other themes.)
        if (run->graphics.isOpen())
            for (const FigureOp* op : run->drawing.reinkText(textInk(old, 0), textInk(theme, 0)))
                run->graphics.redrawText(op->x1, op->y1, op->vertical, op->text, op->colour, op->font,
                                         op->magnification);
        run->backend.recolour();
        // A graph screen is drawn again whole, as after a change of
        // language: the theme names its curves and dashes its lines.
        if (liveRun && run->graphics.isOpen()) run->backend.languageChanged();
        if (!liveRun) finalSnapshot = run->backend.snapshot(finalWidth, finalHeight);
    }
}

// How the text layer, its announcements and the voice read the screen
// from now on: screenDigits 1 the screen's own strings (exact, for a
// braille display), 0 numbers as speech reads them; brief 1 the values
// alone after a move of the cross cursor, 0 also what the move passed. The
// screen on show is read again at once.
EMSCRIPTEN_KEEPALIVE void ondaviva_reading(int screenDigits, int brief) {
    using namespace ondaviva;
    const ReadingChoices choices{screenDigits != 0, brief ? ResponseLevel::Brief : ResponseLevel::Full};
    if (choices == readingChoices) return;
    readingChoices = choices;
    if (!liveNews) return;
    liveNews->choose(choices);
    if (auto* backend = WebBackend::active()) backend->retell();
}

// The description of the graph screen on show, in the page's language: its
// summary, then its details, at the cursor's sample; empty off a graph
// screen. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_describe() {
    static std::string given;
    given = liveNews ? liveNews->description() : std::string();
    return given.c_str();
}

// A pointer pressed (press 1) or dragged (0) at (x, y) of the 640x480
// surface. Returns 1 when it walks the cross cursor.
EMSCRIPTEN_KEEPALIVE int ondaviva_pointer(double x, double y, int press) {
    auto* backend = ondaviva::WebBackend::active();
    return backend && backend->pointer(x, y, press != 0) ? 1 : 0;
}

// The key script (UTF-8) that rebuilds the screen on show, in the runner's
// syntax; null when it would hold more keys than a script may. Valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_link_script() {
    auto* backend = ondaviva::WebBackend::active();
    const std::optional<std::string> script = backend ? backend->linkScript() : finalLink;
    if (!script) return nullptr;
    givenLink = *script;
    return givenLink.c_str();
}

// A key press on the page (KeyboardEvent.key and its modifiers). Returns 1
// when the program takes it, so the page keeps the browser from acting on it.
EMSCRIPTEN_KEEPALIVE int ondaviva_key(const char* key, int ctrl, int alt, int source, int repeat) {
    using namespace ondaviva;
    WebBackend* backend = WebBackend::active();
    if (!backend) return 0;
    const std::string_view name(key);
    const KeyStroke stroke = strokeOfBrowserKey(name, ctrl != 0, alt != 0);
    return backend->keyDown(stroke, name, source, repeat != 0) ? 1 : 0;
}

// Text from the system's on-screen keyboard.
EMSCRIPTEN_KEEPALIVE void ondaviva_text(const char* utf8) {
    if (auto* backend = ondaviva::WebBackend::active()) backend->text(utf8);
}

// 1: the text cursor stays lit instead of blinking, from now on.
EMSCRIPTEN_KEEPALIVE void ondaviva_steady_cursor(int steady) {
    steadyCursor = steady != 0;
    if (auto* backend = ondaviva::WebBackend::active()) backend->steadyCursor(steadyCursor);
}

EMSCRIPTEN_KEEPALIVE void ondaviva_repaint() {
    if (auto* backend = ondaviva::WebBackend::active()) backend->repaint();
}

// The snapshot of this moment, RGBA; its size goes to width and height.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ondaviva_snapshot(int* width, int* height) {
    auto* backend = ondaviva::WebBackend::active();
    if (!backend) {
        *width = finalWidth;
        *height = finalHeight;
        return finalSnapshot.data();
    }
    return backend->snapshot(*width, *height).data();
}

}  // extern "C"
