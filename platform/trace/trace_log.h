#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace ondaviva {

// The trace of a run: one line per call (graphics operation, readkey, line
// input, sound, delay, nosound), fields separated by one blank, texts as JSON
// strings in UTF-8, the result of a function as the last field; `exit N` last.
class TraceLog {
public:
    explicit TraceLog(std::ostream& out) : out_(out) {}
    // Writes text and a line end; the stream decides when they reach its
    // file (the runner's trace: a buffer of some kilobytes).
    void line(std::string_view text);
    // A CP437 text as a JSON string literal in UTF-8, quotes included.
    static std::string json(std::string_view cp437);

private:
    std::ostream& out_;
};

}  // namespace ondaviva
