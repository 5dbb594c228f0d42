#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ondaviva {

// Appends the UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

// The most bytes one code point takes in UTF-8.
inline constexpr std::size_t kMaxUtf8Length = 4;
// Writes the UTF-8 encoding of one code point at to, which has room for
// kMaxUtf8Length bytes, and gives the byte after it.
char* writeUtf8(char* to, char32_t codePoint) noexcept;

// Decodes the UTF-8 sequence at text[pos] and moves pos past it. A broken
// sequence (bad lead byte, missing continuation byte) gives nothing and moves
// pos past its lead byte only, so no byte is read as part of another
// character; a whole sequence with a forbidden value (overlong, surrogate,
// past U+10FFFF) gives nothing and is skipped whole.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) noexcept;

// The capital of a small letter of the alphabets the program writes (Latin,
// with its accented letters, Greek and Cyrillic); any other code point as it is.
char32_t upperCase(char32_t c);

}  // namespace ondaviva
