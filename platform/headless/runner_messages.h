#pragma once

#include <cstdio>
#include <string>

namespace ondaviva {

// The runner's exit codes besides the program's own.
constexpr int kExitBadCommandLine = 2;
constexpr int kExitScriptExhausted = 3;
// The run ended, but what it was asked to record is incomplete: a run whose
// trace or snapshots were lost must not look like a good one.
constexpr int kExitOutputLost = 4;
constexpr const char* kRunnerName = "ondaviva-headless";

// The runner writes its few messages with C stdio: the standard streams
// would cost every run their start-up (the C++ locale), trace or not.
void say(std::FILE* to, const std::string& text);
// "ondaviva-headless: MESSAGE" on standard error.
void complain(const std::string& message);
// complain, then the exit code of a refused command line.
int refuse(const std::string& message);

}  // namespace ondaviva
