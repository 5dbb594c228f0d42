#include "platform/web/script_refusal.h"

#include <string_view>

namespace ondaviva {
namespace {

// The text between prefix and suffix of message, when it has both.
bool between(std::string_view message, std::string_view prefix, std::string_view suffix,
             std::string_view& inside) {
    if (message.size() < prefix.size() + suffix.size() || !message.starts_with(prefix) ||
        !message.ends_with(suffix))
        return false;
    inside = message.substr(prefix.size(), message.size() - prefix.size() - suffix.size());
    return true;
}

std::string what(std::string_view message) {
    std::string_view part;
    if (message == "invalid UTF-8") return "un testo che non è UTF-8";
    if (message.starts_with("unclosed '<'"))
        return "un < senza il suo > sulla stessa riga (per scrivere < si mette <<)";
    if (between(message, "character ", " has no code page 437 code", part))
        return "il carattere " + std::string(part) + ", che il programma non sa scrivere";
    if (between(message, "unknown key <", ">", part))
        return "il tasto sconosciuto <" + std::string(part) + ">";
    if (between(message, "bad repeat count ", ")", part)) {
        // 'DIGITS' in <BODY> (1 to N
        const std::size_t in = part.find(" in <");
        const std::size_t range = part.rfind("> (1 to ");
        if (in != std::string_view::npos && range != std::string_view::npos && range > in)
            return "il numero di ripetizioni " + std::string(part.substr(0, in)) + " in <" +
                   std::string(part.substr(in + 5, range - in - 5)) + "> (va da 1 a " +
                   std::string(part.substr(range + 8)) + ")";
    }
    if (between(message, "script too long (more than ", " keys)", part))
        return "troppi tasti (al massimo " + std::string(part) + ")";
    return std::string(message);
}

}  // namespace

std::string describeScriptRefusal(const KeyScriptError& error) {
    return "riga " + std::to_string(error.line) + ", colonna " + std::to_string(error.column) +
           ": " + what(error.message);
}

}  // namespace ondaviva
