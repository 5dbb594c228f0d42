#pragma once

// The desktop program's command line: --lang LL puts a language in use;
// --speak, --responses, --screen-digits and --sound-curve choose how a
// student who cannot see the screen hears it;
// --help and --version answer and end the program before any window opens
// or any input is read; --whole-scale chooses how the window shows the
// picture.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/theme.h"

namespace ondaviva {

struct WindowOptions {
    // The picture only ever scaled by whole numbers, with black bars around,
    // instead of filling the window between whole numbers.
    bool wholeScaleOnly = false;
    // A comma typed in a number of the entry is its decimal point (--accept-comma).
    bool acceptComma = false;
    // The colours of the screens and of the saved pictures (--theme).
    Theme theme = Theme::Standard;
    // The screen's news said aloud through speech-dispatcher (--speak).
    bool speak = false;
    // What the voice says after a move: the values only (--responses brief)
    // or also what the move passed (full, the default).
    bool briefResponses = false;
    // The voice says the screen's own strings, not numbers as speech reads
    // them (--screen-digits).
    bool screenDigits = false;
    // The curve heard from the start (--sound-curve; F6 turns it on and off).
    bool soundCurve = false;
};

// The exit code when the command line has been answered (0) or refused (2,
// with one line on err naming the argument); nothing when the program runs,
// with the options it asked for in options.
std::optional<int> answerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err, WindowOptions& options);

}  // namespace ondaviva
