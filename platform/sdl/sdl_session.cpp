#define SDL_MAIN_HANDLED
#include "platform/sdl/sdl_session.h"

#include <SDL.h>

#include "platform/sdl/late_wakeups.h"
#include "platform/sdl/video_driver.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

// Video drivers that draw into memory only (or none at all): nobody would
// see the window or type into it, so the program would wait for keys forever.
bool invisible(const char* driver) {
    return !driver || videoDriverIsOneOf(driver, {"offscreen", "dummy", "evdev"});
}

// A Wayland display is reached through XDG_RUNTIME_DIR unless WAYLAND_DISPLAY
// is a full path. Without either, probing for it can only fail, and the
// Wayland library says so on standard error in words of its own; the other
// drivers are tried straight away instead.
// Returns true when it narrowed the choice.
bool skipUnreachableWayland() {
    if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("XDG_RUNTIME_DIR")) return false;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (wayland && wayland[0] == '/') return false;
    return SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm") == SDL_TRUE;
}

}  // namespace

SdlSession::SdlSession() {
    SDL_SetMainReady();
    // A teaching program left open must not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const bool narrowed = skipUnreachableWayland();
    SDL_Init(0);
    tolerateLateWakeups();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // SDL names the drivers it tried; with the narrowed list that reads
        // oddly, so it is said in plain words.
        video_ = Failed{narrowed ? std::string(tr("no display found (no X11, Wayland or console display can be reached)"))
                                 : std::string(SDL_GetError())};
    } else if (const char* driver = SDL_GetCurrentVideoDriver(); invisible(driver)) {
        video_ = Failed{trf("no display found (only the \"%s\" video driver, which shows nothing)",
                            {driver ? driver : ""})};
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

SdlSession::~SdlSession() {
    SDL_Quit();
}

}  // namespace ondaviva
