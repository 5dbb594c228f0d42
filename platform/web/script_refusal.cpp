#include "platform/web/script_refusal.h"

#include <string_view>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

// What is wrong, in the page's words for each of the reader's messages.
std::string what(const KeyScriptError& error) {
    const std::string_view format = error.format;
    const auto& a = error.args;
    if (format == "invalid UTF-8") return tr("un testo che non è UTF-8");
    if (format == "unclosed '<' (write << for a literal <)")
        return tr("un < senza il suo > sulla stessa riga (per scrivere < si mette <<)");
    if (format == "character %s has no code page 437 code" && a.size() == 1)
        return trf("il carattere %s, che il programma non sa scrivere", {a[0]});
    if (format == "unknown key <%s>" && a.size() == 1) return trf("il tasto sconosciuto <%s>", {a[0]});
    if (format == "bad repeat count '%s' in <%s> (1 to %d)" && a.size() == 3)
        return trf("il numero di ripetizioni '%s' in <%s> (va da 1 a %d)", {a[0], a[1], a[2]});
    if (format == "script too long (more than %d keys)" && a.size() == 1)
        return trf("troppi tasti (al massimo %d)", {a[0]});
    return error.message;
}

}  // namespace

std::string describeScriptRefusal(const KeyScriptError& error) {
    return trf("riga %d, colonna %d: %s",
               {std::to_string(error.line), std::to_string(error.column), what(error)});
}

}  // namespace ondaviva
