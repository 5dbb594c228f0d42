#pragma once

// The build's own catalogues, for tests that speak each language.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/text/language.h"

namespace ondaviva {

inline bool useTestLanguage(std::string_view code) {
    const std::vector<std::filesystem::path> folders{ONDAVIVA_LOCALE_BUILD_DIR};
    return loadLanguage(code, folders).ok();
}

}  // namespace ondaviva
