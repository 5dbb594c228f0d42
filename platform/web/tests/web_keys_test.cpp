// The page's key names: the browser's names for a key press reach the
// program as the window's keys do, through the shared PC key table.
#include <gtest/gtest.h>

#include <optional>

#include "platform/keys/key_mapping.h"
#include "platform/web/web_keys.h"

namespace ondaviva {
namespace {

struct BrowserKeyCase {
    const char* key;
    bool ctrl;
    bool alt;
    std::optional<KeyEvent> expected;  // nullopt: no key of its own (typed text, or nothing)
};

TEST(WebKeys, BrowserKeyNamesGiveThePcCodes) {
    const BrowserKeyCase cases[] = {
        {"Enter", false, false, KeyEvent::character(13)},
        {"Escape", false, false, KeyEvent::character(27)},
        {"Esc", false, false, KeyEvent::character(27)},
        {"Backspace", false, false, KeyEvent::character(8)},
        {"Tab", false, false, KeyEvent::character(9)},
        {"ArrowLeft", false, false, KeyEvent::extended(75)},
        {"ArrowRight", false, false, KeyEvent::extended(77)},
        {"ArrowUp", false, false, KeyEvent::extended(72)},
        {"Down", false, false, KeyEvent::extended(80)},
        {"Home", false, false, KeyEvent::extended(71)},
        {"PageDown", false, false, KeyEvent::extended(81)},
        {"Delete", false, false, KeyEvent::extended(83)},
        {"F1", false, false, KeyEvent::extended(59)},
        {"F10", false, false, KeyEvent::extended(68)},
        {"F11", false, false, std::nullopt},
        {"Pause", true, false, KeyEvent::ctrlBreak()},
        {"Cancel", true, false, KeyEvent::ctrlBreak()},
        {"Pause", false, false, std::nullopt},
        {"c", true, false, KeyEvent::ctrlBreak()},
        {"C", true, false, KeyEvent::ctrlBreak()},
        {"a", true, false, KeyEvent::character(1)},
        {"Z", true, false, KeyEvent::character(26)},
        {"a", false, false, std::nullopt},     // arrives as the typed 'a'
        {"q", true, true, std::nullopt},       // AltGr: types, is no control code
        {"7", true, false, std::nullopt},
        {"Shift", false, false, std::nullopt},
        {"Unidentified", false, false, std::nullopt},
        {"", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = mapKeyStroke(strokeOfBrowserKey(c.key, c.ctrl, c.alt));
        EXPECT_TRUE(got == c.expected) << c.key << (c.ctrl ? " with Ctrl" : "")
                                           << (c.alt ? " with Alt" : "");
    }
}

}  // namespace
}  // namespace ondaviva
