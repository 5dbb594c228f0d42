#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ondaviva {

// The bytes of a small data file of the program (a font set, a catalogue);
// nullopt when path is not a regular file, cannot be read, or holds more
// than maxBytes. Only a regular file is read: opening a pipe or a device in
// its place could wait forever. C stdio, as a C++ file stream would set up
// the C++ locale for these few kilobytes.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace ondaviva
