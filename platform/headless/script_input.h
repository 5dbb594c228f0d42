#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace ondaviva {

// A script longer than this cannot be a sensible one (it would type far more
// keys than a script may hold); refusing it keeps memory bounded.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// The whole script from IN (NAME for the messages), or nothing when it
// cannot be read or is too long, with the reason in problem.
std::optional<std::string> readAll(std::FILE* in, const std::string& name, std::string& problem);

}  // namespace ondaviva
