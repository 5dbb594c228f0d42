#include "platform/text/utf8.h"

namespace ondaviva {

char* writeUtf8(char* to, char32_t u) noexcept {
    if (u < 0x80) {
        *to++ = static_cast<char>(u);
    } else if (u < 0x800) {
        *to++ = static_cast<char>(0xC0 | (u >> 6));
        *to++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (u >> 12));
        *to++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (u & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (u >> 18));
        *to++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    return to;
}

void appendUtf8(std::string& out, char32_t u) {
    char bytes[kMaxUtf8Length];
    out.append(bytes, writeUtf8(bytes, u));
}

std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) noexcept {
    if (pos >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t u = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, u = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, u = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, u = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    std::size_t j = pos;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= text.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(text[j]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        u = (u << 6) | (b & 0x3F);
    }
    pos = j;
    if (u < minimum || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
    return u;
}

char32_t upperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // Latin-1: à-þ but ÷; ÿ is Ÿ.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: capital and small side by side, the capital first
    // (even) from Ā to ķ and from Ŋ to ŷ, second from Ĺ to ň and Ź to ž.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    // Romanian's comma below: Ș ș Ț ț.
    if (c >= 0x218 && c <= 0x21B) return c & ~char32_t{1};
    // Greek: α-ω but final ς.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    // Cyrillic: а-я, ѐ-џ, and the pairs from Ѡ (Ґ ґ among them).
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return c & ~char32_t{1};
    return c;
}

}  // namespace ondaviva
