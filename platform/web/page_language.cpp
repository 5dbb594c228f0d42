// The page's language: the program speaks what the page's menu (or its
// address, or the browser) chose, with the catalogues embedded in the
// module's file system where the program looks for them.
#include <emscripten.h>

#include "platform/text/language.h"
#include "platform/web/web_backend.h"

extern "C" {

// Puts language code (it, en, es, fr, de) in use; the screen on show is
// written again in it at the program's next wait. 0 when the page carries
// no catalogue for it (the program then speaks Italian).
EMSCRIPTEN_KEEPALIVE int ondaviva_language(const char* code) {
    using namespace ondaviva;
    const bool took = loadLanguage(code, catalogueFolders());
    if (auto* backend = WebBackend::active()) backend->languageChanged();
    return took ? 1 : 0;
}

// The text the page shows for msgid (UTF-8) in the language in use.
EMSCRIPTEN_KEEPALIVE const char* ondaviva_translate(const char* msgid) {
    return ondaviva::tr(msgid);
}

}  // extern "C"
