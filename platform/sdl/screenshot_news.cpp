#include "platform/sdl/screenshot_news.h"

#include "platform/text/language.h"

namespace ondaviva {
namespace {

std::string oneLine(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    return text;
}

}  // namespace

ScreenshotNews screenshotNews(const Result<std::filesystem::path>& saved) {
    if (saved) return {oneLine(trf("saved %s", {saved->string()})), std::nullopt};
    std::string message = oneLine(trf("screenshot not saved: %s", {saved.reason()}));
    std::string line = "ondaviva: " + message + "\n";
    return {std::move(message), std::move(line)};
}

}  // namespace ondaviva
