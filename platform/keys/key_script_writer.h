#pragma once

// The other way round from key_script.h: the keys of a run written as a key
// script in the runner's syntax, as short as it goes (a line end for Enter,
// <Right*40> for forty Right presses), so that a link can carry them.
#include <span>
#include <string>

#include "platform/keys/key_script.h"

namespace ondaviva {

// The script that parseKeyScript reads back as these keys and Ctrl-Breaks
// (<Snap> items are left out). Every key a PC keyboard gives has a spelling.
std::string writeKeyScript(std::span<const ScriptItem> items);

}  // namespace ondaviva
