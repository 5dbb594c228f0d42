#pragma once

// How the window tells of a screenshot (F12, PrintScreen): the same words in
// the title and, with --speak, in the voice, where the picture went or why it
// could not be saved; a picture not saved is also one line on standard
// error, so that it is known without the title bar in view.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/result.h"

namespace ondaviva {

struct ScreenshotNews {
    std::string message;                   // the title's and the voice's words
    std::optional<std::string> errorLine;  // "ondaviva: ..." and its line feed, when not saved
};

// A control character in the path or the reason (a folder named with a line
// break) shows as '?', so that the message stays one line everywhere.
ScreenshotNews screenshotNews(const Result<std::filesystem::path>& saved);

}  // namespace ondaviva
