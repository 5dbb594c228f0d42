#define SDL_MAIN_HANDLED
#include "platform/sdl/sdl_session.h"

#include <SDL.h>

namespace ondaviva {

SdlSession::SdlSession() {
    SDL_SetMainReady();
    // A teaching program left open must not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_Init(0);
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_) videoError_ = SDL_GetError();
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace ondaviva
