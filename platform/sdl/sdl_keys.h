#pragma once

// The window system's key presses in the backend's own key names.
#include <SDL_keyboard.h>

#include "platform/keys/key_mapping.h"

namespace ondaviva {

// The key a press names (PcKey::None for keys the program has no use for),
// with the Ctrl and Alt state. Letter keys are named as the keyboard layout
// labels them; the keypad's keys act as arrows and editing keys while Num
// Lock is off.
KeyStroke strokeOf(const SDL_Keysym& keysym);

}  // namespace ondaviva
