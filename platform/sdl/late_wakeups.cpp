#include "platform/sdl/late_wakeups.h"

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace ondaviva {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

XErrorHandler previousHandler = nullptr;

int ignoreMessageToGoneWindow(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void tolerateLateWakeups() {
    if (previousHandler == nullptr) previousHandler = XSetErrorHandler(ignoreMessageToGoneWindow);
}
#else
void tolerateLateWakeups() {}
#endif

}  // namespace ondaviva
