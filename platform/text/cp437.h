#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// All texts of the program are byte strings in the screen's code page, as
// the console and the graphics services take them: one byte per character
// cell. The code page is 437 for Italian and every language whose letters
// it holds; a language with letters it lacks (ă ș, ą ł, ã õ, Ë, Cyrillic)
// gets a code page of its own (CodePage::forText): 437 with those letters
// in codes of characters its texts never use. Source literals are written
// in UTF-8 and turned into the code page in use with toCp437; the
// program's own symbols (° Ω α ƒ and every character of its Italian texts)
// keep their 437 codes in every code page.
namespace ondaviva {

class CodePage {
public:
    // Code page 437 itself.
    static const CodePage& cp437();
    // The code page for text (UTF-8): 437 when it holds every character of
    // it, else 437 with the characters it lacks placed in codes whose
    // characters neither the text nor the program's own symbols use. The
    // same characters give the same code page (kept for the whole run). A
    // character left without a free code (past about a hundred new ones)
    // stays out.
    static const CodePage& forText(std::string_view utf8);

    // 0 for code page 437; each other code page its own number.
    std::uint32_t id() const { return id_; }
    char32_t toUnicode(std::uint8_t c) const { return chars_[c]; }
    std::optional<std::uint8_t> fromUnicode(char32_t u) const;

private:
    std::array<char32_t, 256> chars_{};
    std::uint32_t id_ = 0;
};

// The code page of the screen: the one the language in use writes in
// (platform/text/language.h puts it in use with its catalogue).
const CodePage& screenCodePage();
void useCodePage(const CodePage& page);

// Unicode code point of a byte of the screen's code page (0x00-0x1F and 0x7F
// map to their graphic symbols, as the screen shows them).
char32_t cp437ToUnicode(std::uint8_t c);
// The byte of a code point in the screen's code page, if it holds it.
// Control codes 0x00-0x1F map to themselves here (so typed control
// characters stay what they are).
std::optional<std::uint8_t> unicodeToCp437(char32_t u);

// UTF-8 -> the screen's code page; characters it lacks become '?'.
std::string toCp437(std::string_view utf8);
// The screen's code page -> UTF-8: the text of cells and drawn strings as
// a reader, a figure or a trace shows it.
std::string fromCp437(std::string_view cp437);
// The same in a code page other than the screen's.
std::string toCodePage(std::string_view utf8, const CodePage& page);
std::string fromCodePage(std::string_view bytes, const CodePage& page);

}  // namespace ondaviva
