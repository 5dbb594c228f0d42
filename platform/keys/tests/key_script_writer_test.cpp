#include "platform/keys/key_script_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondaviva {
namespace {

std::vector<ScriptItem> itemsOf(std::string_view script) {
    auto parsed = parseKeyScript(script);
    EXPECT_TRUE(parsed.ok()) << script << ": " << parsed.reason().message;
    return parsed.ok() ? std::move(parsed).value() : ScriptItems{};
}

TEST(KeyScriptWriter, WritesTheShortestSpelling) {
    struct Case {
        const char* keys;  // as the runner reads them
        const char* shortest;
    };
    for (const Case c : {
             Case{"1<Enter>10<Enter>", "1\n10\n"},
             Case{"<Right><Right><Right><Right><Right>", "<Right*5>"},
             Case{"<Left><Left>", "<Left*2>"},  // 8 characters instead of 12
             Case{"<Up><Down><Up>", "<Up><Down><Up>"},
             Case{"<Right*40><Left*3><Snap><Esc>N\n", "<Right*40><Left*3><Esc>N\n"},
             Case{"a<<b>c<Tab><Backspace><Ctrl-a><CtrlBreak>", "a<<b>c<Tab><Backspace><Ctrl-A><CtrlBreak>"},
             Case{"è°Ω<F10><PgUp*3>", "è°Ω<F10><PgUp*3>"},
         }) {
        EXPECT_EQ(writeKeyScript(itemsOf(c.keys)), c.shortest) << c.keys;
    }
}

TEST(KeyScriptWriter, EveryKeyOfAPcKeyboardIsReadBackAsItself) {
    std::vector<ScriptItem> items;
    for (int code = 1; code < 256; ++code)
        items.push_back({ScriptItem::Kind::Key, KeyEvent::character(static_cast<std::uint8_t>(code))});
    for (int scan : {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83})
        items.push_back({ScriptItem::Kind::Key, KeyEvent::extended(static_cast<std::uint8_t>(scan))});
    items.push_back({ScriptItem::Kind::Break, {}});
    const std::string script = writeKeyScript(items);
    const auto back = parseKeyScript(script);
    ASSERT_TRUE(back.ok()) << back.reason().message;
    ASSERT_EQ(back->size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ((*back)[i].kind, items[i].kind) << i;
        EXPECT_EQ((*back)[i].key, items[i].key) << i;
    }
}

TEST(KeyScriptWriter, ARunLongerThanOneRepeatTakesSeveralTags) {
    const std::vector<ScriptItem> items(kMaxKeyRepeat + 2, {ScriptItem::Kind::Key, KeyEvent::extended(77)});
    const std::string script = writeKeyScript(items);
    EXPECT_EQ(script, "<Right*" + std::to_string(kMaxKeyRepeat) + "><Right*2>");
    EXPECT_EQ(parseKeyScript(script).value().size(), items.size());
}

}  // namespace
}  // namespace ondaviva
