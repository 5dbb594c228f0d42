// The keys that belong to the window, not to the program: F5 lets the
// cursor walk by itself, F6 turns the curve's sound on and off, F7 has the
// voice say the figure's description, F11 and Alt+Enter switch to full
// screen and back, PrintScreen and F12 save the picture on show in the
// user's pictures folder. The title says for a few seconds where the
// picture went, or why it could not be saved; the voice says it too, and a
// picture not saved is also written to standard error.
#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "platform/pictures/screenshot_file.h"
#include "platform/sdl/screenshot_news.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

constexpr const char* kTitle = "ondaviva";
constexpr std::uint32_t kTitleMessageMs = 3000;

bool isFullScreenKey(const SDL_Keysym& k) {
    const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
    // Ctrl+Alt is AltGr on some layouts: that Enter stays the program's.
    return k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT) && !(k.mod & KMOD_CTRL));
}

bool isScreenshotKey(const SDL_Keysym& k) {
    return k.sym == SDLK_PRINTSCREEN || k.sym == SDLK_F12;
}

}  // namespace

bool SdlBackend::onWindowKey(const SDL_KeyboardEvent& key) {
    const bool fullScreen = isFullScreenKey(key.keysym);
    const bool screenshot = isScreenshotKey(key.keysym);
    const SDL_Keycode sym = key.keysym.sym;
    const bool reading = sym == SDLK_F5 || sym == SDLK_F6 || sym == SDLK_F7;
    if (!fullScreen && !screenshot && !reading) return false;
    // A held key acts once.
    if (key.repeat != 0 || !screen_) return true;
    if (sym == SDLK_F5) {
        startAnimation();
    } else if (sym == SDLK_F6) {
        toggleCurveSound();
    } else if (sym == SDLK_F7) {
        if (hooks_.describe) hooks_.describe();
    } else if (fullScreen) {
        screen_->toggleFullScreen();
        lostPicture();
    } else {
        saveScreenshot();
    }
    return true;
}

void SdlBackend::saveScreenshot() {
    if (!console_ || !graphics_) return;
    const Result<std::filesystem::path> folder = userPicturesFolder();
    const Result<std::filesystem::path> saved =
        folder ? ondaviva::saveScreenshot(shownPicture(*console_, *graphics_), *folder, std::time(nullptr))
               : Result<std::filesystem::path>(Failed{folder.reason()});
    const ScreenshotNews news = screenshotNews(saved);
    showTitleMessage(news.message);
    if (news.errorLine) std::fputs(news.errorLine->c_str(), stderr);
    if (hooks_.say) hooks_.say(news.message);
}

void SdlBackend::showTitleMessage(const std::string& message) {
    screen_->setTitle(std::string(kTitle) + " - " + message);
    titleUntil_ = SDL_GetTicks() + kTitleMessageMs;
}

void SdlBackend::restoreTitleIfDue(std::uint32_t now) {
    if (!titleUntil_ || static_cast<std::int32_t>(now - *titleUntil_) < 0) return;
    titleUntil_.reset();
    if (screen_) screen_->setTitle(kTitle);
}

}  // namespace ondaviva
