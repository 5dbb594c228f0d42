#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/palette.h"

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
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    return static_cast<std::uint32_t>(std::max(1, 1000 / hz));
}

std::array<std::uint32_t, 16> argbPalette() {
    std::array<std::uint32_t, 16> argb{};
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        argb[i] = 0xFF000000u | (std::uint32_t{kPalette[i].r} << 16) |
                  (std::uint32_t{kPalette[i].g} << 8) | kPalette[i].b;
    return argb;
}

}  // namespace

std::unique_ptr<SdlScreen> SdlScreen::open(const char* title, std::string& error) {
    // Nearest-neighbour scaling keeps the pixels sharp at every size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    std::unique_ptr<SdlScreen> screen(new SdlScreen());
    const int scale = initialScale();
    screen->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kLogicalWidth * scale, kLogicalHeight * scale,
                                       SDL_WINDOW_RESIZABLE);
    if (screen->window_) screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, 0);
    if (screen->renderer_) {
        SDL_RenderSetLogicalSize(screen->renderer_, kLogicalWidth, kLogicalHeight);
        SDL_RenderSetIntegerScale(screen->renderer_, SDL_TRUE);
        screen->texture_ = SDL_CreateTexture(screen->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, kLogicalWidth,
                                             kLogicalHeight);
    }
    if (!screen->texture_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(screen->window_, kLogicalWidth / 2, kLogicalHeight / 2);
    screen->pixels_.assign(static_cast<std::size_t>(kLogicalWidth) * kLogicalHeight, 0xFF000000u);
    screen->frameMs_ = frameTime(screen->window_);
    return screen;
}

SdlScreen::~SdlScreen() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlScreen::show(const std::uint8_t* colours, int width, int height) {
    static const std::array<std::uint32_t, 16> kArgb = argbPalette();
    width = std::clamp(width, 0, kLogicalWidth);
    height = std::clamp(height, 0, kLogicalHeight);
    const int left = (kLogicalWidth - width) / 2;
    const int top = (kLogicalHeight - height) / 2;
    std::fill(pixels_.begin(), pixels_.end(), kArgb[0]);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = colours + static_cast<std::size_t>(y) * width;
        std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(y + top) * kLogicalWidth + left;
        for (int x = 0; x < width; ++x) to[x] = kArgb[from[x] & 0x0F];
    }
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kLogicalWidth * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace ondaviva
