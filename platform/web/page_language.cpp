// The page's language: the program speaks what the page's menu (or its
// address, or the browser) chose, from the catalogues the module carries.
#include <emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/catalogue.h"
#include "platform/text/language.h"
#include "platform/web/page_catalogue.h"
#include "platform/web/page_data.h"
#include "platform/web/web_backend.h"

namespace {

// The catalogue the page carries for code (none for the own language, or
// for a language it does not carry): its translations joined to the
// originals every language shares.
std::optional<ondaviva::Catalogue> carriedCatalogue(std::string_view code) {
    const std::string_view texts = ondaviva::pageFile(std::string(code) + ".texts");
    if (texts.empty()) return std::nullopt;
    auto bytes = ondaviva::joinedCatalogue(ondaviva::pageFile("messages"), texts);
    if (!bytes) return std::nullopt;
    ondaviva::Result<ondaviva::Catalogue> parsed = ondaviva::Catalogue::parse(std::move(*bytes));
    if (!parsed) return std::nullopt;  // the build checks what it carries: a damaged one counts as none
    return std::move(*parsed);
}

std::string givenLanguages;
std::string givenTexts;

}  // namespace

extern "C" {

// Puts language code in use; the screen on show is written again in it at
// the program's next wait. 0 when the page carries no catalogue for it (the
// program then speaks Italian).
EMSCRIPTEN_KEEPALIVE int ondaviva_language(const char* code) {
    using namespace ondaviva;
    const std::string_view wanted(code);
    bool took = wanted == kOwnLanguage;
    if (took) {
        useOwnLanguage();
    } else if (auto catalogue = carriedCatalogue(wanted)) {
        useLanguage(wanted, std::move(*catalogue));
        took = true;
    } else {
        useOwnLanguage();
    }
    if (auto* backend = WebBackend::active()) backend->languageChanged();
    return took ? 1 : 0;
}

// The languages the page speaks, one a line: its code, a blank and its
// name in itself ("it Italiano"), the program's own first.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_languages() {
    givenLanguages = std::string(ondaviva::kOwnLanguage) + " Italiano\n" +
                     std::string(ondaviva::pageFile("languages"));
    return givenLanguages.c_str();
}

// The text the page shows for msgid (UTF-8) in the language in use.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_translate(const char* msgid) {
    return ondaviva::tr(msgid);
}

// The same for many at once (the page's every text when the language
// changes): msgids separated by the unit separator (0x1F), their texts
// separated the same way. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_translate_all(const char* msgids) {
    givenTexts.clear();
    std::string_view rest(msgids);
    for (;;) {
        const std::size_t end = rest.find('\x1f');
        const std::string msgid(rest.substr(0, end));
        if (!msgid.empty()) givenTexts += ondaviva::tr(msgid.c_str());
        if (end == std::string_view::npos) break;
        givenTexts += '\x1f';
        rest.remove_prefix(end + 1);
    }
    return givenTexts.c_str();
}

}  // extern "C"
