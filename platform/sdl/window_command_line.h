#pragma once

// The desktop program's command line: --help and --version answer and end
// the program before any window opens or any input is read.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ondaviva {

// The exit code when the command line has been answered (0) or refused (2,
// with one line on err naming the argument); nothing when the program runs.
std::optional<int> answerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

}  // namespace ondaviva
