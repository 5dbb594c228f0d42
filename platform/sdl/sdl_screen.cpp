#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>

#include "platform/devices/palette.h"
#include "platform/sdl/video_driver.h"
#include "platform/sdl/window_icon.h"

namespace ondaviva {
namespace {

// The window opens at the largest whole-number scale that leaves some of the
// desktop free, so it fits on screen with its title bar.
constexpr double kDesktopShare = 0.9;
constexpr int kFallbackRefreshHz = 60;

int initialScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int byWidth = static_cast<int>(usable.w * kDesktopShare) / SdlScreen::kLogicalWidth;
    const int byHeight = static_cast<int>(usable.h * kDesktopShare) / SdlScreen::kLogicalHeight;
    return std::max(1, std::min(byWidth, byHeight));
}

std::uint32_t frameTime(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int hz = kFallbackRefreshHz;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    return static_cast<std::uint32_t>(std::max(1, 1000 / hz));
}

// Video drivers whose windows have pixels of their own; the others (Wayland,
// the Linux console) reach the screen through the GPU only.
bool hasNativePixels(const char* driver) {
    return videoDriverIsOneOf(driver, {"x11", "windows", "cocoa"});
}

}  // namespace

std::unique_ptr<SdlScreen> SdlScreen::open(const char* title, std::string& error) {
    // The window's own pixels, without a 3D renderer behind them where the
    // window system offers them: sending only the changed box is then cheap,
    // and no GPU driver is loaded.
    if (hasNativePixels(SDL_GetCurrentVideoDriver()))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<SdlScreen> screen(new SdlScreen());
    const int scale = initialScale();
    screen->window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kLogicalWidth * scale, kLogicalHeight * scale, SDL_WINDOW_RESIZABLE);
    SDL_Surface* target = screen->window_ ? SDL_GetWindowSurface(screen->window_) : nullptr;
    if (!target || !screen->matchFormat(target)) {
        error = SDL_GetError();
        return nullptr;
    }
    setWindowIcon(screen->window_);
    // Smaller, and the picture could no longer be shown whole.
    SDL_SetWindowMinimumSize(screen->window_, kLogicalWidth, kLogicalHeight);
    screen->frameMs_ = frameTime(screen->window_);
    return screen;
}

SdlScreen::~SdlScreen() {
    if (logical_) SDL_FreeSurface(logical_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlScreen::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    repaintAll_ = true;
}

void SdlScreen::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlScreen::show(const std::uint8_t* colours, int width, int height) {
    const Box changed = frame_.take(colours, width, height);
    paintLogical(changed);
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;  // the window is being resized; an exposure follows
    if (!matchFormat(target)) return;
    present(target, changed);
}

// Keeps the logical screen in the window's pixel format, so that showing it
// is a plain scaled copy.
bool SdlScreen::matchFormat(SDL_Surface* target) {
    if (logical_ && logical_->format->format == target->format->format) return true;
    if (logical_) SDL_FreeSurface(logical_);
    const Uint32 format = target->format->BytesPerPixel == 4
                              ? target->format->format
                              : static_cast<Uint32>(SDL_PIXELFORMAT_XRGB8888);
    logical_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, format);
    if (!logical_) return false;
    SDL_SetSurfaceBlendMode(logical_, SDL_BLENDMODE_NONE);
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        palette_[i] = SDL_MapRGB(logical_->format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
    paintLogical(ScreenFrame::kWhole);
    repaintAll_ = true;
    return true;
}

void SdlScreen::paintLogical(const Box& box) {
    if (!logical_ || box.empty()) return;
    SDL_LockSurface(logical_);
    for (int y = box.y1; y <= box.y2; ++y) {
        const std::uint8_t* from = frame_.row(y);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(logical_->pixels) +
                                                    static_cast<std::size_t>(y) * logical_->pitch);
        for (int x = box.x1; x <= box.x2; ++x) to[x] = palette_[from[x]];
    }
    SDL_UnlockSurface(logical_);
}

// Copies the changed box (or, after a resize or exposure, everything) to the
// window at the largest whole-number scale that fits, centred.
void SdlScreen::present(SDL_Surface* target, const Box& changed) {
    const int scale = std::max(1, std::min(target->w / kLogicalWidth, target->h / kLogicalHeight));
    const int left = (target->w - kLogicalWidth * scale) / 2;
    const int top = (target->h - kLogicalHeight * scale) / 2;
    if (repaintAll_ || target->w != targetWidth_ || target->h != targetHeight_) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_Rect whole{left, top, kLogicalWidth * scale, kLogicalHeight * scale};
        SDL_BlitScaled(logical_, nullptr, target, &whole);
        SDL_UpdateWindowSurface(window_);
        repaintAll_ = false;
        targetWidth_ = target->w;
        targetHeight_ = target->h;
        return;
    }
    if (changed.empty()) return;
    SDL_Rect from{changed.x1, changed.y1, changed.x2 - changed.x1 + 1, changed.y2 - changed.y1 + 1};
    SDL_Rect to{left + from.x * scale, top + from.y * scale, from.w * scale, from.h * scale};
    SDL_BlitScaled(logical_, &from, target, &to);
    const SDL_Rect window{0, 0, target->w, target->h};
    SDL_Rect visible;
    if (SDL_IntersectRect(&to, &window, &visible))
        SDL_UpdateWindowSurfaceRects(window_, &visible, 1);
}

}  // namespace ondaviva
