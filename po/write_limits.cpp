// Writes the limits file of the translator's check (po/limits.tsv): the
// room of every screen text where it stands, and every character the fonts
// draw with its width in the stroked font, measured as the program measures
// them. Usage: ondaviva-limits OUT_FILE
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/devices/bitmap_fonts.h"
#include "platform/devices/console.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/software_graphics.h"
#include "platform/devices/stroke_font.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"
#include "po/message_places.h"

namespace ondaviva {
namespace {

// The screens are only measured, never waited on.
class NoKeys : public Keyboard {
public:
    KeyEvent waitKey() override { return KeyEvent::character(27); }
    bool breakPending() override { return false; }
    void flush() override {}
};

// A message as one field: its blanks kept, a backslash, a tab and a line
// break escaped as in a catalogue.
std::string field(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

template <typename Rows>
bool inked(const Rows& rows) {
    return std::any_of(rows.begin(), rows.end(), [](auto r) { return r != 0; });
}

}  // namespace
}  // namespace ondaviva

int main(int argc, char** argv) {
    using namespace ondaviva;
    if (argc != 2) {
        std::cerr << "usage: ondaviva-limits OUT_FILE\n";
        return 2;
    }
    const auto font = StrokeFont::load(ONDAVIVA_HERSHEY_DIR);
    if (!font) {
        std::cerr << "ondaviva-limits: no stroked font: " << font.reason() << "\n";
        return 1;
    }
    NoKeys keys;
    Console console(keys);
    SoftwareGraphics graphics(console, {[] { return true; }, ONDAVIVA_HERSHEY_DIR});
    graphics.initgraph(9, 2, "");
    graphics.settextstyle(2, 0, 0);  // the captions' stroked font
    const auto pixels = [&](const std::string& utf8) { return graphics.textwidth(toCp437(utf8)); };

    std::ofstream out(argv[1], std::ios::binary);
    out << "# Where each text of the screens stands and the room a translation has\n"
           "# there, then every character the fonts draw: made by the build\n"
           "# (ondaviva-limits) from the program's own measures and kept here for\n"
           "# tools/check-translation.py. Do not edit it: after a change of the\n"
           "# screens or the fonts, copy the build's limits.tsv over it (a test says\n"
           "# when they differ).\n"
           "#\n"
           "# text <TAB> columns|pixels <TAB> room <TAB> the Italian text (msgid)\n"
           "# char <TAB> U+code <TAB> console|stroked|both <TAB> width in the stroked\n"
           "#      font, pixels (- where it has none)\n";
    for (const MessagePlace& p : messagePlaces(pixels))
        out << "text\t" << (p.unit == MessagePlace::Unit::Columns ? "columns" : "pixels") << '\t'
            << p.room << '\t' << field(p.msgid) << '\n';
    // A character is the text screen's when both console fonts draw it (the
    // blank draws nothing and is everyone's), the stroked font's when it has
    // strokes for it; in code point order.
    struct Character {
        char32_t u;
        bool console, stroked;
        int width;
    };
    std::vector<Character> characters;
    // Every code point of either font: a code page of its own holds any
    // of them for a language that writes it.
    std::vector<char32_t> candidates = font->codePoints();
    for (const auto& g : kVga16Glyphs) candidates.push_back(g.codePoint);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const char32_t u : candidates) {
        if (u < 0x20 || u == 0x7F) continue;
        const bool blank = u == U' ';
        const auto big = consoleGlyph(u);
        const auto small = smallGlyph(u);
        const auto* glyph = font->glyphOf(u);
        const Character c{u, blank || (big && small && inked(*big) && inked(*small)),
                          blank || (glyph != nullptr && !glyph->strokes.empty()), font->advance(u, 1)};
        if (c.console || c.stroked) characters.push_back(c);
    }
    std::sort(characters.begin(), characters.end(),
              [](const Character& a, const Character& b) { return a.u < b.u; });
    for (const Character& c : characters) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c.u));
        out << "char\t" << name << '\t' << (c.console && c.stroked ? "both" : c.console ? "console" : "stroked")
            << '\t';
        if (c.stroked) out << c.width;
        else out << '-';
        out << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "ondaviva-limits: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
