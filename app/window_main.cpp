// ondaviva: the program in its desktop window.
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/main_loop.h"
#include "graph/screen_areas.h"
#include "platform/devices/console.h"
#include "platform/devices/platform.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/theme.h"
#include "platform/files/signal_cleanup.h"
#include "platform/reading/screen_text.h"
#include "platform/reading/spoken_screen.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_command_line.h"
#include "platform/speech/ssip_voice.h"
#include "platform/text/language.h"

namespace {
// --speak without a speech server to speak through.
constexpr int kExitNoVoice = 3;
}  // namespace

int main(int argc, char** argv) {
    using namespace ondaviva;
    // A hang-up while a screenshot is being written removes its temporary
    // file (SIGTERM and SIGINT close the window as its close button does).
    cleanUpOnSignals({SIGHUP});
    WindowOptions windowOptions;
    // The language the environment names (--lang may name another).
    startLanguageFromEnvironment(catalogueFolders());
    if (const auto answered = answerCommandLine(
            std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, windowOptions))
        return *answered;
    useTheme(windowOptions.theme);
    // --speak: the voice first, so that a student who cannot see the window
    // hears at once why there is none.
    std::unique_ptr<SsipVoice> voice;
    if (windowOptions.speak) {
        SsipVoice::Connection connected = SsipVoice::connect(std::cerr);
        if (!connected) {
            std::cerr << "ondaviva: "
                      << trf("--speak: speech-dispatcher cannot be reached: %s", {connected.reason()}) << '\n';
            return kExitNoVoice;
        }
        voice = std::move(*connected);
    }
    std::optional<PacedVoice> paced;
    if (voice) paced.emplace([&voice](const std::string& text) { voice->say(text); });
    // The window is the keyboard and the speaker; the console and the
    // graphics surface are the shared ones, which the window then shows.
    SdlBackend backend(windowOptions);
    backend.curveSound(windowOptions.soundCurve);
    // With the voice the keys pass through a keyboard that reads the screen
    // at every wait and says its news; it also watches the cursor's walk,
    // for the responses to its moves, and passes it on to the window.
    SpeakingKeyboard speaking(
        backend, [&paced](std::string text) { paced->offer(std::move(text)); }, &backend);
    speaking.choose({windowOptions.screenDigits,
                     windowOptions.briefResponses ? ResponseLevel::Brief : ResponseLevel::Full});
    // The answer being typed is said whole, once the keys pause.
    if (paced)
        speaking.sayTypingThrough([&paced](std::string text) { paced->offerTyped(std::move(text)); },
                                  [&paced] { paced->keyCame(); });
    Console console(voice ? static_cast<Keyboard&>(speaking) : backend);
    SoftwareGraphics::Options options;
    options.openDisplay = [&backend] { return backend.openDisplay(); };
    SoftwareGraphics graphics(console, options);
    backend.attach(console, graphics);
    // The program draws through a decorator that notes the strings on show.
    NotingGraphics noting(graphics);
    speaking.watch(console, noting, [](int x, int y) { return static_cast<int>(screenAreaOf(x, y)); });
    Platform platform{console, voice ? static_cast<Graphics&>(noting) : graphics, backend};
    // A click or a drag on the time panel walks the cursor; F5 walks it by itself.
    platform.walkWatcher = voice ? static_cast<WalkWatcher*>(&speaking) : &backend;
    // What each graph screen shows: for the curve's sound and the voice's words.
    platform.graphScreenShown = [&](const ShownSamples& shown) {
        backend.graphShown(shown);
        if (voice) speaking.graphShown(shown);
    };
    if (voice)
        backend.voiceHooks({[&speaking] { speaking.describe(); },
                            [&speaking](bool on) { speaking.animating(on); },
                            [&paced](const std::string& text) { paced->offer(text); }});
    platform.decimalComma = &windowOptions.acceptComma;
    const int code = runProgram(platform);
    backend.endRun(std::cout);
    return code;
}
