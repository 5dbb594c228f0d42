#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/base/result.h"

namespace ondaviva {

// The bytes of a small data file of the program (a font set, a catalogue),
// or why not, after the path: it is not a regular file, cannot be read, or
// holds more than maxBytes. Only a regular file is read: opening a pipe or a
// device in its place could wait forever. C stdio, as a C++ file stream
// would set up the C++ locale for these few kilobytes.
Result<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace ondaviva
