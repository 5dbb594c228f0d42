#include "platform/headless/runner_messages.h"

namespace ondaviva {

void say(std::FILE* to, const std::string& text) { std::fputs(text.c_str(), to); }

void complain(const std::string& message) {
    say(stderr, std::string(kRunnerName) + ": " + message + "\n");
}

int refuse(const std::string& message) {
    complain(message);
    return kExitBadCommandLine;
}

}  // namespace ondaviva
