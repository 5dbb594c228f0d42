#include "platform/trace/trace_log.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

struct Escape {
    char raw;
    const char* written;
};

// The characters a JSON string writes with a short escape.
constexpr std::array<Escape, 7> kEscapes{{
    {'"', "\\\""},
    {'\\', "\\\\"},
    {'\n', "\\n"},
    {'\r', "\\r"},
    {'\t', "\\t"},
    {'\b', "\\b"},
    {'\f', "\\f"},
}};

const char* shortEscape(char c) {
    for (const auto& e : kEscapes)
        if (e.raw == c) return e.written;
    return nullptr;
}

}  // namespace

void TraceLog::line(std::string_view text) {
    // Straight into the stream's buffer: millions of lines in a long walk.
    std::streambuf* buffer = out_.rdbuf();
    const auto size = static_cast<std::streamsize>(text.size());
    if (!buffer || buffer->sputn(text.data(), size) != size ||
        std::char_traits<char>::eq_int_type(buffer->sputc('\n'), std::char_traits<char>::eof()))
        out_.setstate(std::ios::badbit);
}

std::string TraceLog::json(std::string_view cp437) {
    // Decoded, so characters beyond ASCII appear as themselves; only the
    // quote, the backslash and genuine control codes need escapes.
    std::string out = "\"";
    for (char ch : cp437) {
        const auto c = static_cast<std::uint8_t>(ch);
        if (const char* escape = shortEscape(ch)) {
            out += escape;
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += fromCp437(std::string_view(&ch, 1));
        }
    }
    out += '"';
    return out;
}

}  // namespace ondaviva
