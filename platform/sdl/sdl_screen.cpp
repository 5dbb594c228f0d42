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
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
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
    screen->window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kLogicalWidth * scale, kLogicalHeight * scale, SDL_WINDOW_RESIZABLE);
    if (screen->window_) screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, 0);
    if (screen->renderer_) {
        SDL_RenderSetLogicalSize(screen->renderer_, kLogicalWidth, kLogicalHeight);
        SDL_RenderSetIntegerScale(screen->renderer_, SDL_TRUE);
        screen->texture_ =
            SDL_CreateTexture(screen->renderer_, SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STREAMING, kLogicalWidth, kLogicalHeight);
    }
    if (!screen->texture_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(screen->window_, kLogicalWidth / 2, kLogicalHeight / 2);
    const auto size = static_cast<std::size_t>(kLogicalWidth) * kLogicalHeight;
    screen->shown_.assign(size, 0);
    screen->pixels_.assign(size, 0xFF000000u);
    // The texture starts as the black screen that shown_ describes.
    SDL_UpdateTexture(screen->texture_, nullptr, screen->pixels_.data(), kLogicalWidth * 4);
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
    int firstChanged = kLogicalHeight;
    int lastChanged = -1;
    std::vector<std::uint8_t> row(kLogicalWidth);
    for (int y = 0; y < kLogicalHeight; ++y) {
        std::fill(row.begin(), row.end(), std::uint8_t{0});
        if (y >= top && y < top + height)
            std::copy_n(colours + static_cast<std::size_t>(y - top) * width, width,
                        row.begin() + left);
        std::uint8_t* was = shown_.data() + static_cast<std::size_t>(y) * kLogicalWidth;
        if (std::equal(row.begin(), row.end(), was)) continue;
        std::copy(row.begin(), row.end(), was);
        std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(y) * kLogicalWidth;
        for (int x = 0; x < kLogicalWidth; ++x) to[x] = kArgb[row[x] & 0x0F];
        firstChanged = std::min(firstChanged, y);
        lastChanged = y;
    }
    if (lastChanged >= firstChanged) {
        const SDL_Rect band{0, firstChanged, kLogicalWidth, lastChanged - firstChanged + 1};
        SDL_UpdateTexture(texture_, &band,
                          pixels_.data() + static_cast<std::size_t>(firstChanged) * kLogicalWidth,
                          kLogicalWidth * 4);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace ondaviva
