// Build-time generator of platform/devices/bitmap_fonts.h's tables:
//
//   psf_to_cpp VGA16.psf.gz VGA8.psf.gz OUT.cpp
//
// Reads two gzip'd PSF console fonts (PSF1 or PSF2, 8 pixels wide, 16 and 8
// rows high, with a Unicode table) and writes kVga16Glyphs and kVga8Glyphs:
// every code point the font's table maps, with its glyph, in code point
// order. Block characters of code page 437 a font lacks are drawn here as
// rectangles or shade patterns; the other characters of code page 437 it
// lacks are listed in a warning (the program shows them blank).
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>


namespace {

using Bytes = std::vector<std::uint8_t>;
using Glyph = std::vector<std::uint8_t>;  // one byte per row, bit 7 leftmost

struct Font {
    int width = 0;
    int height = 0;
    std::vector<Glyph> glyphs;
    std::map<char32_t, std::size_t> byUnicode;  // first glyph for each code point
};

Bytes readGzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot open " + path);
    Bytes data;
    std::array<std::uint8_t, 16384> chunk{};
    int n = 0;
    while ((n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    const bool failed = n < 0;
    gzclose(file);
    if (failed) throw std::runtime_error("cannot read " + path);
    return data;
}

std::uint32_t le32(const Bytes& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

void readGlyphs(const Bytes& d, std::size_t at, std::size_t count, int bytesPerRow, Font& font,
                const std::string& path) {
    const std::size_t size = static_cast<std::size_t>(bytesPerRow) * static_cast<std::size_t>(font.height);
    if (at + count * size > d.size()) throw std::runtime_error(path + ": glyph data cut short");
    for (std::size_t g = 0; g < count; ++g) {
        Glyph glyph(static_cast<std::size_t>(font.height));
        for (int r = 0; r < font.height; ++r) {
            glyph[static_cast<std::size_t>(r)] = d[at + g * size + static_cast<std::size_t>(r * bytesPerRow)];
        }
        font.glyphs.push_back(glyph);
    }
}

void addMapping(Font& font, char32_t u, std::size_t glyph) { font.byUnicode.emplace(u, glyph); }

// PSF1: 16-bit little-endian code points per glyph, 0xFFFE starts the
// sequences (ignored), 0xFFFF ends the glyph's entry.
void readPsf1(const Bytes& d, Font& font, const std::string& path) {
    const std::uint8_t mode = d[2];
    const std::size_t count = (mode & 0x01) ? 512 : 256;
    font.width = 8;
    font.height = d[3];
    readGlyphs(d, 4, count, 1, font, path);
    if (!(mode & 0x06)) throw std::runtime_error(path + ": font has no Unicode table");
    std::size_t at = 4 + count * static_cast<std::size_t>(font.height);
    for (std::size_t g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (at + 2 > d.size()) throw std::runtime_error(path + ": Unicode table cut short");
            const auto v = static_cast<char32_t>(d[at] | d[at + 1] << 8);
            at += 2;
            if (v == 0xFFFF) break;
            if (v == 0xFFFE) inSequence = true;
            if (!inSequence) addMapping(font, v, g);
        }
    }
}

// PSF2: UTF-8 code points per glyph, 0xFE starts the sequences (ignored),
// 0xFF ends the glyph's entry.
void readPsf2(const Bytes& d, Font& font, const std::string& path) {
    if (d.size() < 32) throw std::runtime_error(path + ": header cut short");
    const std::uint32_t headerSize = le32(d, 8);
    const std::uint32_t flags = le32(d, 12);
    const std::uint32_t count = le32(d, 16);
    const std::uint32_t charSize = le32(d, 20);
    font.height = static_cast<int>(le32(d, 24));
    font.width = static_cast<int>(le32(d, 28));
    const int bytesPerRow = (font.width + 7) / 8;
    if (charSize != static_cast<std::uint32_t>(bytesPerRow * font.height)) {
        throw std::runtime_error(path + ": inconsistent glyph size");
    }
    readGlyphs(d, headerSize, count, bytesPerRow, font, path);
    if (!(flags & 0x01)) throw std::runtime_error(path + ": font has no Unicode table");
    std::size_t at = headerSize + static_cast<std::size_t>(count) * charSize;
    for (std::size_t g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (at >= d.size()) throw std::runtime_error(path + ": Unicode table cut short");
            const std::uint8_t lead = d[at];
            if (lead == 0xFF) {
                ++at;
                break;
            }
            if (lead == 0xFE) {
                inSequence = true;
                ++at;
                continue;
            }
            int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            char32_t u = extra == 0 ? lead : lead & (0x3F >> extra);
            ++at;
            for (int k = 0; k < extra; ++k, ++at) {
                if (at >= d.size()) throw std::runtime_error(path + ": Unicode table cut short");
                u = (u << 6) | (d[at] & 0x3F);
            }
            if (!inSequence) addMapping(font, u, g);
        }
    }
}

Font readFont(const std::string& path) {
    const Bytes d = readGzip(path);
    Font font;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        readPsf1(d, font, path);
    } else if (d.size() >= 4 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {
        readPsf2(d, font, path);
    } else {
        throw std::runtime_error(path + ": not a PSF font");
    }
    if (font.width != 8) throw std::runtime_error(path + ": glyphs are not 8 pixels wide");
    return font;
}

// The block and shade characters, drawn for fonts that lack them.
std::optional<Glyph> drawnBlock(char32_t code, int height) {
    Glyph g(static_cast<std::size_t>(height), 0);
    const int half = height / 2;
    for (int r = 0; r < height; ++r) {
        std::uint8_t& row = g[static_cast<std::size_t>(r)];
        const bool odd = (r % 2) != 0;
        switch (code) {
            case 0x2591: row = odd ? 0x88 : 0x22; break;  // light shade
            case 0x2592: row = odd ? 0xAA : 0x55; break;  // medium shade
            case 0x2593: row = odd ? 0x77 : 0xDD; break;  // dark shade
            case 0x2588: row = 0xFF; break;               // full block
            case 0x2584: row = r >= half ? 0xFF : 0x00; break;  // lower half
            case 0x258C: row = 0xF0; break;               // left half
            case 0x2590: row = 0x0F; break;               // right half
            case 0x2580: row = r < half ? 0xFF : 0x00; break;   // upper half
            default: return std::nullopt;
        }
    }
    return g;
}

// The code points of code page 437's upper half and its graphic symbols
// for the control codes, which the screen shows.
constexpr char32_t kCp437Symbols[] = {
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191,
    0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

bool inCp437(char32_t u) {
    if (u >= 0x20 && u < 0x7F) return true;
    for (char32_t c : kCp437Symbols)
        if (c == u) return true;
    return false;
}

// The 8x8 font's glyphs in the places of code page 437's control symbols,
// box drawings and Greek letters are not all the characters its table
// names there (its Γ, Φ, Ω and the Cyrillic letters sharing them among
// them). The characters beyond code page 437 that the table sends there
// take the 8x16 glyph instead, its rows taken two by two.
bool sharesABrokenGlyph(char32_t u, std::size_t glyph) {
    return !inCp437(u) && (glyph < 0x20 || (glyph >= 0xB0 && glyph < 0x100));
}

Glyph squeezed(const Glyph& tall) {
    Glyph out(tall.size() / 2);
    for (std::size_t r = 0; r < out.size(); ++r) out[r] = tall[2 * r] | tall[2 * r + 1];
    return out;
}

// Every code point of the font with its glyph, the drawn blocks added;
// for the 8x8 font (with the 8x16 font as tall), the glyphs it shares
// wrongly taken from the 8x16.
std::map<char32_t, Glyph> unicodeGlyphs(const Font& font, const std::string& path, const Font* tall = nullptr) {
    std::map<char32_t, Glyph> out;
    for (const auto& [u, g] : font.byUnicode) {
        if (tall && sharesABrokenGlyph(u, g)) {
            if (const auto t = tall->byUnicode.find(u); t != tall->byUnicode.end()) {
                out.emplace(u, squeezed(tall->glyphs[t->second]));
                continue;
            }
        }
        out.emplace(u, font.glyphs[g]);
    }
    std::vector<char32_t> blank;
    for (char32_t u : kCp437Symbols) {
        if (out.contains(u)) continue;
        if (auto drawn = drawnBlock(u, font.height)) {
            out.emplace(u, *drawn);
        } else {
            blank.push_back(u);
        }
    }
    if (!blank.empty()) {
        std::ostringstream msg;
        msg << "psf_to_cpp: warning: " << path << " has no glyph for code page 437's";
        for (char32_t u : blank) {
            char buf[12];
            std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(u));
            msg << buf;
        }
        msg << "; they show blank\n";
        std::fputs(msg.str().c_str(), stderr);
    }
    return out;
}

void writeTable(std::ostream& out, const char* name, const std::map<char32_t, Glyph>& glyphs, int height) {
    out << "constexpr UnicodeGlyph<" << height << "> " << name << "Data[] = {\n";
    for (const auto& [u, glyph] : glyphs) {
        char head[24];
        std::snprintf(head, sizeof head, "    {0x%04X, {{", static_cast<unsigned>(u));
        out << head;
        for (int r = 0; r < height; ++r) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", glyph[static_cast<std::size_t>(r)]);
            out << (r ? ", " : "") << buf;
        }
        out << "}}},\n";
    }
    out << "};\n";
    out << "const std::span<const UnicodeGlyph<" << height << ">> " << name << "{" << name << "Data};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: psf_to_cpp VGA16.psf.gz VGA8.psf.gz OUT.cpp\n", stderr);
        return 2;
    }
    try {
        const Font font16 = readFont(argv[1]);
        const Font font8 = readFont(argv[2]);
        if (font16.height != 16) throw std::runtime_error(std::string(argv[1]) + ": glyphs are not 16 rows high");
        if (font8.height != 8) throw std::runtime_error(std::string(argv[2]) + ": glyphs are not 8 rows high");
        const auto glyphs16 = unicodeGlyphs(font16, argv[1]);
        const auto glyphs8 = unicodeGlyphs(font8, argv[2], &font16);

        std::ostringstream out;
        out << "// Generated by tools/psf_to_cpp from the console-setup VGA fonts\n"
            << "// (see docs/third-party/console-fonts.md). Do not edit.\n"
            << "#include \"platform/devices/bitmap_fonts.h\"\n\n"
            << "namespace ondaviva {\n\n";
        writeTable(out, "kVga16Glyphs", glyphs16, 16);
        out << "\n";
        writeTable(out, "kVga8Glyphs", glyphs8, 8);
        out << "\n}  // namespace ondaviva\n";

        std::ofstream file(argv[3], std::ios::binary);
        file << out.str();
        file.close();
        if (!file) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "psf_to_cpp: %s\n", e.what());
        return 1;
    }
    return 0;
}
