#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>

#include "platform/devices/theme.h"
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

Result<std::unique_ptr<SdlScreen>> SdlScreen::open(const char* title, bool wholeScaleOnly) {
    // The window's own pixels, without a 3D renderer behind them where the
    // window system offers them: sending only the changed box is then cheap,
    // and no GPU driver is loaded.
    if (hasNativePixels(SDL_GetCurrentVideoDriver()))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<SdlScreen> screen(new SdlScreen());
    screen->wholeScaleOnly_ = wholeScaleOnly;
    const int scale = initialScale();
    screen->window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kLogicalWidth * scale, kLogicalHeight * scale, SDL_WINDOW_RESIZABLE);
    SDL_Surface* target = screen->window_ ? SDL_GetWindowSurface(screen->window_) : nullptr;
    if (!target || !screen->matchFormat(target)) return Failed{std::string(SDL_GetError())};
    setWindowIcon(screen->window_);
    // Smaller, and the picture could no longer be shown whole.
    SDL_SetWindowMinimumSize(screen->window_, kLogicalWidth, kLogicalHeight);
    screen->frameMs_ = frameTime(screen->window_);
    return screen;
}

SdlScreen::~SdlScreen() {
    if (scaled_) SDL_FreeSurface(scaled_);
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
    const auto& colours = currentPalette();  // the theme in use
    for (std::size_t i = 0; i < colours.size(); ++i)
        palette_[i] = SDL_MapRGB(logical_->format, colours[i].r, colours[i].g, colours[i].b);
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

PicturePoint SdlScreen::pictureAt(int windowX, int windowY) const {
    return picturePointAt(fit_, kLogicalWidth, kLogicalHeight, windowX, windowY);
}

// Copies the changed box (or, after a resize or exposure, everything) to the
// window at the largest size that fits, centred.
void SdlScreen::present(SDL_Surface* target, const Box& changed) {
    const bool whole = repaintAll_ || target->w != targetWidth_ || target->h != targetHeight_;
    if (whole) {
        fit_ = fitPicture(target->w, target->h, kLogicalWidth, kLogicalHeight, wholeScaleOnly_);
        if (!fit_.wholeScale) scaler_.configure(kLogicalWidth, kLogicalHeight, fit_.width, fit_.height);
        targetWidth_ = target->w;
        targetHeight_ = target->h;
        repaintAll_ = false;
    }
    if (!fit_.wholeScale) {
        presentScaled(target, changed, whole);
        return;
    }
    const int scale = fit_.wholeScale;
    const int left = fit_.left;
    const int top = fit_.top;
    if (whole) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_Rect picture{left, top, kLogicalWidth * scale, kLogicalHeight * scale};
        SDL_BlitScaled(logical_, nullptr, target, &picture);
        SDL_UpdateWindowSurface(window_);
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

// The scaled pixels go straight into the window when it has the logical
// screen's pixel format (the usual case), else through a surface of their
// own that is then copied over.
void SdlScreen::presentScaled(SDL_Surface* target, const Box& changed, bool whole) {
    const bool direct = target->format->format == logical_->format->format;
    if (!direct && (!scaled_ || scaled_->w != fit_.width || scaled_->h != fit_.height)) {
        if (scaled_) SDL_FreeSurface(scaled_);
        scaled_ = SDL_CreateRGBSurfaceWithFormat(0, fit_.width, fit_.height, 32,
                                                 logical_->format->format);
        if (!scaled_) return;
        SDL_SetSurfaceBlendMode(scaled_, SDL_BLENDMODE_NONE);
    }
    SharpScaler::Rect part{0, 0, fit_.width, fit_.height};
    if (!whole) {
        if (changed.empty()) return;
        part = scaler_.affected(changed.x1, changed.y1, changed.x2, changed.y2);
    } else {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    SDL_Surface* into = direct ? target : scaled_;
    const int intoLeft = direct ? fit_.left : 0;
    const int intoTop = direct ? fit_.top : 0;
    SDL_LockSurface(logical_);
    if (SDL_MUSTLOCK(into)) SDL_LockSurface(into);
    const auto* from = static_cast<const std::uint32_t*>(logical_->pixels);
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(into->pixels) +
                                                static_cast<std::ptrdiff_t>(intoTop) * into->pitch) +
               intoLeft;
    scaler_.scale(from, logical_->pitch / 4, to, into->pitch / 4, part);
    if (SDL_MUSTLOCK(into)) SDL_UnlockSurface(into);
    SDL_UnlockSurface(logical_);
    SDL_Rect shown{fit_.left + part.x, fit_.top + part.y, part.w, part.h};
    if (!direct) {
        SDL_Rect source{part.x, part.y, part.w, part.h};
        SDL_BlitSurface(scaled_, &source, target, &shown);
        shown = SDL_Rect{fit_.left + part.x, fit_.top + part.y, part.w, part.h};
    }
    if (whole) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    const SDL_Rect window{0, 0, target->w, target->h};
    SDL_Rect visible;
    if (SDL_IntersectRect(&shown, &window, &visible))
        SDL_UpdateWindowSurfaceRects(window_, &visible, 1);
}

}  // namespace ondaviva
