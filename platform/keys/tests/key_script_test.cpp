#include "platform/keys/key_script.h"
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondaviva {
namespace {

// Items written compactly: "c65" character 65, "x75" extended 75, "B" break, "S" snap.
std::vector<std::string> describe(const ScriptItems& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        switch (item.kind) {
            case ScriptItem::Kind::Break:
                out.push_back("B");
                break;
            case ScriptItem::Kind::Snap:
                out.push_back("S");
                break;
            case ScriptItem::Kind::Key:
                // Built in place: GCC 12 -O3 misreads "c" + std::string.
                out.push_back(item.key.ch ? "c" : "x");
                out.back() += std::to_string(item.key.ch ? item.key.ch : item.key.scan);
                break;
        }
    }
    return out;
}

struct Good {
    const char* script;
    std::vector<std::string> items;
};

TEST(KeyScript, TypesCharactersNamedKeysAndRepeats) {
    const std::vector<Good> cases = {
        {"1a", {"c49", "c97"}},
        {"x\ny\r\n", {"c120", "c13", "c121", "c13"}},
        {"<Enter><Esc><Backspace><Tab>", {"c13", "c27", "c8", "c9"}},
        {"<Left><Right><Up><Down>", {"x75", "x77", "x72", "x80"}},
        {"<Home><End><Ins><Del><PgUp><PgDn>", {"x71", "x79", "x82", "x83", "x73", "x81"}},
        {"<F1><F10>", {"x59", "x68"}},
        {"<Ctrl-A><Ctrl-S><Ctrl-Z>", {"c1", "c19", "c26"}},
        {"<Right*3>", {"x77", "x77", "x77"}},
        {"<<Esc>", {"c60", "c69", "c115", "c99", "c62"}},
        {"a>b", {"c97", "c62", "c98"}},
        {"<Snap><CtrlBreak>", {"S", "B"}},
        {"<enter><LEFT>", {"c13", "x75"}},  // names are not case-sensitive
        {"è°Ωαƒ", {"c138", "c248", "c234", "c224", "c159"}},
        {"\xEF\xBB\xBFN", {"c78"}},  // a leading byte order mark types nothing
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto s = parseKeyScript(c.script);
        ASSERT_TRUE(s.ok()) << c.script << ": " << s.reason().message;
        EXPECT_EQ(describe(*s), c.items) << c.script;
    }
}

struct Bad {
    const char* script;
    int line;
    int column;
    const char* messageHas;
};

TEST(KeyScript, RefusesBadScriptsWithLineAndColumn) {
    const std::vector<Bad> cases = {
        {"ab<Foo>", 1, 3, "unknown key <Foo>"},
        {"1\n10\n<Rigth*2>", 3, 1, "unknown key <Rigth>"},
        {"<Right*0>", 1, 1, "repeat count"},
        {"<Right*-1>", 1, 1, "repeat count"},
        {"<Right*x>", 1, 1, "repeat count"},
        {"<Right*>", 1, 1, "repeat count"},
        {"<Right*100001>", 1, 1, "repeat count"},
        {"<Right*99999999999999999999>", 1, 1, "repeat count"},
        {"ok <Left", 1, 4, "unclosed"},
        {"<Left\n>", 1, 1, "unclosed"},
        {"è€", 1, 2, "U+20AC"},       // the column counts characters, not bytes
        {"a\xC3", 1, 2, "UTF-8"},     // truncated sequence
        {"\xC0\xAF", 1, 1, "UTF-8"},  // overlong form
        {"<>", 1, 1, "unknown key <>"},
        {"<Ctrl-1>", 1, 1, "unknown key"},
    };
    for (const auto& c : cases) {
        const auto s = parseKeyScript(c.script);
        ASSERT_FALSE(s.ok()) << c.script;
        EXPECT_EQ(s.reason().line, c.line) << c.script;
        EXPECT_EQ(s.reason().column, c.column) << c.script;
        EXPECT_NE(s.reason().message.find(c.messageHas), std::string::npos)
            << c.script << ": " << s.reason().message;
    }
}

TEST(KeyScript, BoundsTheWholeScript) {
    EXPECT_EQ(parseKeyScript("<Right*100000>").value().size(), 100000u);
    std::string huge;
    const int fitting = static_cast<int>(kMaxScriptItems / kMaxKeyRepeat);
    for (int n = 0; n <= fitting; ++n) huge += "<Up*100000>";
    const auto s = parseKeyScript(huge);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.reason().line, 1);
    EXPECT_EQ(s.reason().column, fitting * 11 + 1) << "the tag that no longer fits";
    EXPECT_NE(s.reason().message.find("too long"), std::string::npos);
}

// A script types the letters of the language in use: Ukrainian's Ні, the
// word for no that ends the program, as its code page's codes.
TEST(KeyScript, TypesTheLettersOfTheLanguagesCodePage) {
    const CodePage& page = CodePage::forText("Ні Так");
    useCodePage(page);
    const auto items = parseKeyScript("Ні\n");
    useCodePage(CodePage::cp437());
    ASSERT_TRUE(items);
    std::vector<std::string> want(3, std::string("c"));
    want[0] += std::to_string(*page.fromUnicode(U'Н'));
    want[1] += std::to_string(*page.fromUnicode(U'і'));
    want[2] += "13";
    EXPECT_EQ(describe(*items), want);
    EXPECT_FALSE(parseKeyScript("Ні\n"));  // code page 437 has neither
}

}  // namespace
}  // namespace ondaviva
