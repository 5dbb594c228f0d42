#pragma once

#include <SDL.h>

#include <initializer_list>

namespace ondaviva {

// Whether SDL's video driver (its name, or null when none is running) is one
// of the named ones, compared without regard to case as SDL names them.
inline bool videoDriverIsOneOf(const char* driver, std::initializer_list<const char*> names) {
    if (!driver) return false;
    for (const char* name : names)
        if (SDL_strcasecmp(driver, name) == 0) return true;
    return false;
}

}  // namespace ondaviva
