#include "platform/trace/tracing_console.h"

#include <string>

#include "platform/trace/trace_log.h"

namespace ondaviva {

TracingConsole::TracingConsole(Console& console, TraceLog& trace) : console_(console), trace_(trace) {
    console_.setReadListener(this);
}

TracingConsole::~TracingConsole() {
    console_.setReadListener(nullptr);
}

void TracingConsole::lineRead(std::string_view line) {
    trace_.line("readln " + TraceLog::json(line));
}

void TracingConsole::keyRead(int code) {
    trace_.line("readkey " + std::to_string(code));
}

}  // namespace ondaviva
