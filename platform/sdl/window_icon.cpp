#include "platform/sdl/window_icon.h"

#include <SDL.h>

namespace ondaviva {

void setWindowIcon(SDL_Window* window) {
    // The surface only borrows the pixels; SDL copies them for the window.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(kWindowIcon.rgba), kWindowIcon.width, kWindowIcon.height, 32,
        kWindowIcon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace ondaviva
