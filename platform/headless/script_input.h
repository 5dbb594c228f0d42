#pragma once

#include <cstdio>
#include <string>

#include "platform/base/result.h"

namespace ondaviva {

// A script longer than this cannot be a sensible one (it would type far more
// keys than a script may hold); refusing it keeps memory bounded.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// The whole text of the key script read from IN (NAME in the messages), or
// why it cannot be read or is too long.
Result<std::string> readKeyScriptText(std::FILE* in, const std::string& name);

}  // namespace ondaviva
