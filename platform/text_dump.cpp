#include "platform/text_dump.h"

#include "platform/console.h"
#include "platform/cp437.h"

namespace ondaviva {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Every cell becomes exactly one character, control codes included (as the
// screen shows them), so each dump row is 80 characters long.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendCharacters(std::string& out, const Console& console) {
    for (int row = 1; row <= Console::kRows; ++row) {
        for (int column = 1; column <= Console::kColumns; ++column)
            appendUtf8(out, cp437ToUnicode(console.cell(column, row).ch));
        out += '\n';
    }
}

void appendColours(std::string& out, const Console& console) {
    for (int row = 1; row <= Console::kRows; ++row) {
        for (int column = 1; column <= Console::kColumns; ++column) {
            const Console::Cell& c = console.cell(column, row);
            out += kHexDigits[c.bg & 0x0F];
            out += kHexDigits[c.fg & 0x0F];
        }
        out += '\n';
    }
}

}  // namespace

std::string textDump(const Console& console) {
    std::string out;
    appendCharacters(out, console);
    out += "--\n";
    appendColours(out, console);
    const Console::Window w = console.currentWindow();
    out += "cursor " + std::to_string(console.cursorColumn()) + ' ' +
           std::to_string(console.cursorRow()) + '\n';
    out += "window " + std::to_string(w.x1) + ' ' + std::to_string(w.y1) + ' ' +
           std::to_string(w.x2) + ' ' + std::to_string(w.y2) + '\n';
    return out;
}

}  // namespace ondaviva
