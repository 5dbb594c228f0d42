#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// All texts of the program are byte strings in code page 437, as the console
// and the graphics services take them. Source literals are written in UTF-8
// and turned into CP437 with toCp437.
namespace ondaviva {

// Unicode code point of a CP437 byte (0x00-0x1F and 0x7F map to their
// graphic symbols, as the screen shows them).
char32_t cp437ToUnicode(std::uint8_t c);
// CP437 byte of a code point, if CP437 has it. Control codes 0x00-0x1F map to
// themselves here (so typed control characters stay what they are).
std::optional<std::uint8_t> unicodeToCp437(char32_t u);

// UTF-8 -> CP437; characters CP437 lacks become '?'. Meant for literals.
std::string toCp437(std::string_view utf8);
// CP437 -> UTF-8 (graphic symbols for control bytes except none are expected).
std::string fromCp437(std::string_view cp437);

}  // namespace ondaviva
