#pragma once

#include <string_view>

#include "platform/devices/console.h"

namespace ondaviva {

class TraceLog;

// Writes what the program reads from the console to the trace: `readln
// "LINE"` (the line as JSON text) for each line and `readkey CODE` for each
// key code (an extended key gives 0, then its scan code). Listens to the
// console from its making to its end.
class TracingConsole final : public Console::ReadListener {
public:
    TracingConsole(Console& console, TraceLog& trace);
    ~TracingConsole() override;
    TracingConsole(const TracingConsole&) = delete;
    TracingConsole& operator=(const TracingConsole&) = delete;

    void lineRead(std::string_view line) override;
    void keyRead(int code) override;

private:
    Console& console_;
    TraceLog& trace_;
};

}  // namespace ondaviva
