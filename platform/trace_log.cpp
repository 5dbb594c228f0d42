#include "platform/trace_log.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace ondaviva {

void TraceLog::line(std::string_view text) {
    out_ << text << '\n';
    out_.flush();
}

std::string TraceLog::json(std::string_view cp437) {
    // Decode first so characters beyond ASCII appear as themselves; only the
    // quote, the backslash and genuine control codes need escapes.
    std::string out = "\"";
    for (char ch : cp437) {
        const auto c = static_cast<std::uint8_t>(ch);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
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
