#pragma once

// The browser's key presses in the backend's own key names: the page passes
// a key event's name (KeyboardEvent.key) and its modifiers, and the shared
// PC key mapping turns the stroke into the program's codes.
#include <string_view>

#include "platform/keys/key_mapping.h"

namespace ondaviva {

// The key a press names (PcKey::None for keys the program has no use for,
// and for keys that type a character other than a letter). A single letter
// a-z, in either case, is PcKey::Letter.
KeyStroke strokeOfBrowserKey(std::string_view key, bool ctrl, bool alt);

}  // namespace ondaviva
