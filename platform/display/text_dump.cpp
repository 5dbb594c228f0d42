#include "platform/display/text_dump.h"

#include "platform/devices/console.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace ondaviva {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendCharacters(std::string& out, const Console& console) {
    for (int row = 1; row <= Console::kRows; ++row) {
        for (const Console::Cell& c : console.rowCells(row)) appendUtf8(out, cp437ToUnicode(c.ch));
        out += '\n';
    }
}

void appendColours(std::string& out, const Console& console) {
    for (int row = 1; row <= Console::kRows; ++row) {
        for (const Console::Cell& c : console.rowCells(row)) {
            out += kHexDigits[c.bg & 0x0F];
            out += kHexDigits[c.fg & 0x0F];
        }
        out += '\n';
    }
}

}  // namespace

std::string textDump(const Console& console) {
    // Room for the longest dump (three bytes of UTF-8 per character at most),
    // so the text is never moved while it grows.
    constexpr std::size_t kAtMost = Console::kRows * (Console::kColumns * 3 + 1) + 3 +
                                    Console::kRows * (Console::kColumns * 2 + 1) + 64;
    std::string out;
    out.reserve(kAtMost);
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
