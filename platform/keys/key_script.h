#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/devices/keyboard.h"

namespace ondaviva {

// One step of a key script: a key to type, Ctrl-Break, or a snapshot request.
struct ScriptItem {
    enum class Kind { Key, Break, Snap };
    Kind kind = Kind::Key;
    KeyEvent key;  // for Kind::Key
};

struct KeyScriptError {
    int line = 0;    // from 1
    int column = 0;  // from 1, in characters
    std::string message;  // in the language on show
    // The message as its catalogue holds it (English, with %s and %d) and
    // what fills it: others may say the same in their own words.
    const char* format = "";
    std::vector<std::string> args;
};

// The keys of a script, in order.
using ScriptItems = std::vector<ScriptItem>;

// Bounds that keep a script from exhausting memory: one <Name*N> types at
// most kMaxKeyRepeat keys, a whole script at most kMaxScriptItems items.
inline constexpr long kMaxKeyRepeat = 100000;
inline constexpr std::size_t kMaxScriptItems = 1000000;

// Reads a key script (UTF-8): characters type their CP437 code, a line end
// (LF or CR LF) types Enter, <Name> and <Name*N> type named keys, << types '<',
// <Snap> asks for a snapshot, <CtrlBreak> is Ctrl-Break. Gives its items, or
// the first error: a script with one is refused whole.
Result<ScriptItems, KeyScriptError> parseKeyScript(std::string_view utf8);

// The refusal as the runner reports it: "NAME:LINE:COLUMN: message".
std::string describeKeyScriptError(const KeyScriptError& error, std::string_view scriptName);

}  // namespace ondaviva
