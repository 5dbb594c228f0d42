#include "platform/web/script_refusal.h"

#include <gtest/gtest.h>

#include <string>

namespace ondaviva {
namespace {

// Every way the script reader refuses a script, read by the reader itself, so
// that a refusal it learns later without a translation shows here.
TEST(ScriptRefusal, EveryRefusalOfTheReaderIsSaidInItalian) {
    struct Case {
        std::string script;
        const char* said;
    };
    const Case cases[] = {
        {"1\n10\n<Rigth>", "riga 3, colonna 1: il tasto sconosciuto <Rigth>"},
        {"ab<Right", "riga 1, colonna 3: un < senza il suo > sulla stessa riga (per scrivere < si mette <<)"},
        {"\xff", "riga 1, colonna 1: un testo che non è UTF-8"},
        {"x€", "riga 1, colonna 2: il carattere U+20AC, che il programma non sa scrivere"},
        {"<Right*0>", "riga 1, colonna 1: il numero di ripetizioni '0' in <Right*0> (va da 1 a 100000)"},
        {"<Left*100000><Left*100000><Left*100000><Left*100000><Left*100000>"
         "<Left*100000><Left*100000><Left*100000><Left*100000><Left*100000><Esc>",
         "riga 1, colonna 131: troppi tasti (al massimo 1000000)"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseKeyScript(c.script);
        ASSERT_FALSE(parsed.ok()) << c.script;
        EXPECT_EQ(describeScriptRefusal(parsed.reason()), c.said) << parsed.reason().message;
    }
}

}  // namespace
}  // namespace ondaviva
