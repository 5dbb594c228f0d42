#include "platform/text/cp437.h"

#include "platform/text/utf8.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace ondaviva {
namespace {

// Code page 437 as a PC shows it: the control codes and 0x7F as their
// graphic symbols, 0x00 as U+0000 (a blank cell on screen).
constexpr std::array<char32_t, 256> kCp437 = {
    // 0x00
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    // 0x10
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20-0x7E: ASCII
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Code points that look like a CP437 character and are often typed for it
// (e.g. the ohm sign for Omega); only in the direction Unicode -> CP437.
struct Alias {
    char32_t unicode;
    std::uint8_t code;
};
constexpr std::array<Alias, 5> kAliases{{
    {0x2126, 0xEA},  // OHM SIGN -> Omega
    {0x03BC, 0xE6},  // GREEK SMALL LETTER MU -> micro sign
    {0x03B2, 0xE1},  // GREEK SMALL LETTER BETA -> sharp s
    {0x2205, 0xED},  // EMPTY SET -> phi
    {0x2208, 0xEE},  // ELEMENT OF -> epsilon
}};

// The program's own symbols, written by its code in every language.
constexpr std::u32string_view kOwnSymbols = U"°Ωαƒ";

// The codes a code page of its own gives first to new letters: the box and
// block characters, which no text of the program draws; then the others
// from 0x80 up (0xFF, the no-break space, is never given).
constexpr bool isBoxDrawing(int c) { return c >= 0xB0 && c <= 0xDF; }

std::optional<std::uint8_t> inCp437(char32_t u) {
    if (u < 0x7F) return static_cast<std::uint8_t>(u);
    if (u == 0x7F) return static_cast<std::uint8_t>(u);
    for (int c = 1; c < 256; ++c)
        if (kCp437[c] == u) return static_cast<std::uint8_t>(c);
    for (const Alias& a : kAliases)
        if (a.unicode == u) return a.code;
    return std::nullopt;
}

struct CodePages {
    std::vector<std::unique_ptr<CodePage>> made;
    const CodePage* current = nullptr;
};

CodePages& codePages() {
    static CodePages pages;
    return pages;
}

}  // namespace

const CodePage& CodePage::cp437() {
    static const CodePage page = [] {
        CodePage p;
        p.chars_ = kCp437;
        return p;
    }();
    return page;
}

const CodePage& CodePage::forText(std::string_view utf8) {
    std::set<char32_t> used(kOwnSymbols.begin(), kOwnSymbols.end());
    std::set<char32_t> lacking;
    for (std::size_t i = 0; i < utf8.size();) {
        // ASCII is in every code page and takes no code above 0x7F: only
        // the other letters count (a catalogue is read whole at each start).
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto u = decodeUtf8(utf8, i);
        if (!u || *u < 0x80) continue;
        used.insert(*u);
        if (!inCp437(*u)) lacking.insert(*u);
    }
    if (lacking.empty()) return cp437();
    std::vector<int> free;
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0x80; c < 0xFF; ++c)
            if (isBoxDrawing(c) == (pass == 0) && !used.contains(kCp437[c])) free.push_back(c);
    CodePage page;
    page.chars_ = kCp437;
    auto next = free.begin();
    for (char32_t u : lacking) {
        if (next == free.end()) break;
        page.chars_[static_cast<std::size_t>(*next++)] = u;
    }
    CodePages& pages = codePages();
    for (const auto& p : pages.made)
        if (p->chars_ == page.chars_) return *p;
    page.id_ = static_cast<std::uint32_t>(pages.made.size() + 1);
    pages.made.push_back(std::make_unique<CodePage>(page));
    return *pages.made.back();
}

std::optional<std::uint8_t> CodePage::fromUnicode(char32_t u) const {
    if (u < 0x20 || u == 0x7F) return static_cast<std::uint8_t>(u);
    if (u < 0x7F) return static_cast<std::uint8_t>(u);
    for (int c = 1; c < 256; ++c)
        if (chars_[c] == u) return static_cast<std::uint8_t>(c);
    for (const Alias& a : kAliases)
        if (a.unicode == u && chars_[a.code] == kCp437[a.code]) return a.code;
    return std::nullopt;
}

const CodePage& screenCodePage() {
    const CodePage* current = codePages().current;
    return current != nullptr ? *current : CodePage::cp437();
}

void useCodePage(const CodePage& page) { codePages().current = &page; }

char32_t cp437ToUnicode(std::uint8_t c) { return screenCodePage().toUnicode(c); }

std::optional<std::uint8_t> unicodeToCp437(char32_t u) { return screenCodePage().fromUnicode(u); }

std::string toCp437(std::string_view utf8) { return toCodePage(utf8, screenCodePage()); }

std::string fromCp437(std::string_view cp437) { return fromCodePage(cp437, screenCodePage()); }

// Both write their characters in place, into room for the longest result
// made at once: a call that may throw, for each character, costs the page a
// trip out of its code and back.
std::string toCodePage(std::string_view utf8, const CodePage& page) {
    // Every character takes at least one byte of the UTF-8 and gives one.
    std::string out(utf8.size(), '\0');
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> u = decodeUtf8(utf8, i);
        const std::optional<std::uint8_t> c = u ? page.fromUnicode(*u) : std::nullopt;
        out[length++] = static_cast<char>(c.value_or('?'));
    }
    out.resize(length);
    return out;
}

std::string fromCodePage(std::string_view bytes, const CodePage& page) {
    std::string out(bytes.size() * kMaxUtf8Length, '\0');
    char* end = out.data();
    for (char c : bytes) end = writeUtf8(end, page.toUnicode(static_cast<std::uint8_t>(c)));
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

}  // namespace ondaviva
