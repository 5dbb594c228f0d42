#include "platform/headless/script_input.h"

#include "platform/text/language.h"

namespace ondaviva {

Result<std::string> readKeyScriptText(std::FILE* in, const std::string& name) {
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        text.append(buffer, got);
        if (text.size() > kMaxScriptBytes)
            return Failed{trf("the key script %s is longer than %d MiB",
                              {name, std::to_string(kMaxScriptBytes >> 20)})};
    }
    if (std::ferror(in)) return Failed{trf("the key script %s cannot be read", {name})};
    return text;
}

}  // namespace ondaviva
