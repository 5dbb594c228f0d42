#include "platform/keys/key_script_writer.h"

#include <cstdint>
#include <string_view>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace ondaviva {
namespace {

struct ScanName {
    std::uint8_t scan;
    std::string_view name;
};

// The names the script reader knows for the extended keys.
constexpr ScanName kExtendedNames[] = {
    {75, "Left"}, {77, "Right"}, {72, "Up"},  {80, "Down"}, {71, "Home"}, {79, "End"},
    {82, "Ins"},  {83, "Del"},   {73, "PgUp"}, {81, "PgDn"}, {59, "F1"},  {60, "F2"},
    {61, "F3"},   {62, "F4"},    {63, "F5"},  {64, "F6"},   {65, "F7"},   {66, "F8"},
    {67, "F9"},   {68, "F10"},
};

// A key's spelling: a tag name (without < >), or the literal text it types.
struct Spelling {
    std::string text;
    bool named = false;
};

Spelling spell(const ScriptItem& item) {
    if (item.kind == ScriptItem::Kind::Break) return {"CtrlBreak", true};
    const KeyEvent& key = item.key;
    if (key.ch == 0) {
        for (const auto& e : kExtendedNames)
            if (e.scan == key.scan) return {std::string(e.name), true};
        return {};  // no PC key gives another extended code
    }
    switch (key.ch) {
        case 13:
            return {"\n", false};
        case 8:
            return {"Backspace", true};
        case 9:
            return {"Tab", true};
        case 27:
            return {"Esc", true};
        case '<':
            return {"<<", false};
        default:
            break;
    }
    if (key.ch <= 26) return {std::string("Ctrl-") + static_cast<char>('A' + key.ch - 1), true};
    std::string text;
    appendUtf8(text, cp437ToUnicode(key.ch));
    return {text, false};
}

void writeRun(std::string& out, const Spelling& s, std::size_t count) {
    if (!s.named) {
        for (std::size_t i = 0; i < count; ++i) out += s.text;
        return;
    }
    const std::string one = "<" + s.text + ">";
    const std::string repeated = "<" + s.text + "*" + std::to_string(count) + ">";
    if (repeated.size() < one.size() * count) {
        out += repeated;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) out += one;
}

}  // namespace

std::string writeKeyScript(std::span<const ScriptItem> items) {
    std::string out;
    Spelling run;
    std::size_t count = 0;
    for (const ScriptItem& item : items) {
        if (item.kind == ScriptItem::Kind::Snap) continue;
        Spelling s = spell(item);
        if (s.text.empty()) continue;
        // One <Name*N> holds at most the reader's largest repeat count.
        if (count > 0 && s.named == run.named && s.text == run.text &&
            count < static_cast<std::size_t>(kMaxKeyRepeat)) {
            ++count;
            continue;
        }
        if (count > 0) writeRun(out, run, count);
        run = std::move(s);
        count = 1;
    }
    if (count > 0) writeRun(out, run, count);
    return out;
}

}  // namespace ondaviva
