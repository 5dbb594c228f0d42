// Fuzz target for the key script reader of the headless runner. Any byte
// string must be read without a crash or an out-of-bounds read, and the
// result must be one of two things: a refused script (no keys, an error with
// a line and column inside the text) or a list of keys within the script
// bounds. A script of plain printable characters and line ends must type
// exactly those characters, and the keys of any script, written back as a
// script, must read as the same keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_report.h"
#include "platform/keys/key_script.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace {

using ondaviva::ScriptItems;
using ondaviva::ScriptItem;

[[noreturn]] void violation(std::string_view text, const char* what) {
    std::fprintf(stderr, "parseKeyScript property violated: %s\n  script (%zu bytes): ", what, text.size());
    printQuotedInput(text);
    std::fputc('\n', stderr);
    std::abort();
}

// Printable ASCII other than '<', and LF: each byte types one key.
bool isPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == '\n' || (c >= 32 && c < 127 && c != '<');
    });
}

// The names of the extended keys, by scan code.
const char* extendedName(std::uint8_t scan) {
    switch (scan) {
        case 72: return "Up";
        case 75: return "Left";
        case 77: return "Right";
        case 80: return "Down";
        case 71: return "Home";
        case 79: return "End";
        case 82: return "Ins";
        case 83: return "Del";
        case 73: return "PgUp";
        case 81: return "PgDn";
        default: break;
    }
    static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    return scan >= 59 && scan <= 68 ? kF[scan - 59] : nullptr;
}

// The keys written back as a script; false when a key has no way to be written.
bool writeBack(const ScriptItems& items, std::string& out) {
    for (const ScriptItem& item : items) {
        if (item.kind == ScriptItem::Kind::Break) {
            out += "<CtrlBreak>";
        } else if (item.kind == ScriptItem::Kind::Snap) {
            out += "<Snap>";
        } else if (item.key.ch == 0) {
            const char* name = extendedName(item.key.scan);
            if (!name) return false;
            out += std::string("<") + name + ">";
        } else if (item.key.ch == 13) {
            out += "\n";
        } else if (item.key.ch == '<') {
            out += "<<";
        } else if (item.key.ch == 27) {
            out += "<Esc>";
        } else if (item.key.ch <= 26) {
            out += std::string("<Ctrl-") + static_cast<char>('A' + item.key.ch - 1) + ">";
        } else {
            ondaviva::appendUtf8(out, ondaviva::cp437ToUnicode(item.key.ch));
        }
    }
    return true;
}

bool sameKeys(const ScriptItems& a, const ScriptItems& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto &x = a[i], &y = b[i];
        if (x.kind != y.kind || x.key.kind != y.key.kind || x.key.ch != y.key.ch || x.key.scan != y.key.scan)
            return false;
    }
    return true;
}

void check(std::string_view text) {
    const auto parsed = ondaviva::parseKeyScript(text);
    if (!parsed) {
        const auto& e = parsed.reason();
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (e.line < 1 || e.line > lines) violation(text, "error line outside the script");
        if (e.column < 1 || e.column > static_cast<long>(text.size()) + 1) violation(text, "error column outside the line");
        if (e.message.empty()) violation(text, "error without a message");
        if (isPlain(text)) violation(text, "a plain script was refused");
        return;
    }
    const ScriptItems& items = *parsed;
    if (items.size() > ondaviva::kMaxScriptItems) violation(text, "more items than the script bound");
    for (const ScriptItem& item : items)
        if (item.kind == ScriptItem::Kind::Key && item.key.ch != 0 && item.key.scan != 0)
            violation(text, "a key with both a character and a scan code");

    std::string written;
    if (items.size() <= 20000 && writeBack(items, written)) {
        const auto again = ondaviva::parseKeyScript(written);
        if (!again || !sameKeys(items, *again)) violation(text, "its keys written back read as other keys");
    }

    if (!isPlain(text)) return;
    if (items.size() != text.size()) violation(text, "a plain script did not type one key per character");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const ScriptItem& item = items[i];
        const std::uint8_t want = text[i] == '\n' ? 13 : static_cast<std::uint8_t>(text[i]);
        if (item.kind != ScriptItem::Kind::Key || item.key.ch != want || item.key.scan != 0)
            violation(text, "a plain script typed another key");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
