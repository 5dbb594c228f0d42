// Build-time generator of platform/devices/bitmap_fonts.h's tables:
//
//   psf_to_cpp VGA16.psf.gz VGA8.psf.gz OUT.cpp
//
// Reads two gzip'd PSF console fonts (PSF1 or PSF2, 8 pixels wide, 16 and 8
// rows high, with a Unicode table) and writes kVga8x16 and kVga8x8: for each
// CP437 code the glyph that the font maps to its Unicode value. Code 0x00 is
// blank. Block characters a font lacks are drawn here as rectangles or shade
// patterns; any other missing glyph is left blank and listed in a warning.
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

#include "platform/text/cp437.h"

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
std::optional<Glyph> drawnBlock(std::uint8_t code, int height) {
    Glyph g(static_cast<std::size_t>(height), 0);
    const int half = height / 2;
    for (int r = 0; r < height; ++r) {
        std::uint8_t& row = g[static_cast<std::size_t>(r)];
        const bool odd = (r % 2) != 0;
        switch (code) {
            case 0xB0: row = odd ? 0x88 : 0x22; break;  // light shade
            case 0xB1: row = odd ? 0xAA : 0x55; break;  // medium shade
            case 0xB2: row = odd ? 0x77 : 0xDD; break;  // dark shade
            case 0xDB: row = 0xFF; break;               // full block
            case 0xDC: row = r >= half ? 0xFF : 0x00; break;  // lower half
            case 0xDD: row = 0xF0; break;               // left half
            case 0xDE: row = 0x0F; break;               // right half
            case 0xDF: row = r < half ? 0xFF : 0x00; break;   // upper half
            default: return std::nullopt;
        }
    }
    return g;
}

std::vector<Glyph> cp437Glyphs(const Font& font, const std::string& path) {
    std::vector<Glyph> out;
    std::vector<int> blank;
    for (int c = 0; c < 256; ++c) {
        const auto code = static_cast<std::uint8_t>(c);
        Glyph g(static_cast<std::size_t>(font.height), 0);
        if (c != 0) {
            const auto it = font.byUnicode.find(ondaviva::cp437ToUnicode(code));
            if (it != font.byUnicode.end()) {
                g = font.glyphs[it->second];
            } else if (auto drawn = drawnBlock(code, font.height)) {
                g = *drawn;
            } else {
                blank.push_back(c);
            }
        }
        out.push_back(g);
    }
    if (!blank.empty()) {
        std::ostringstream msg;
        msg << "psf_to_cpp: warning: " << path << " has no glyph for CP437 code(s)";
        for (int c : blank) {
            char buf[8];
            std::snprintf(buf, sizeof buf, " 0x%02X", c);
            msg << buf;
        }
        msg << "; left blank\n";
        std::fputs(msg.str().c_str(), stderr);
    }
    return out;
}

void writeTable(std::ostream& out, const char* name, const std::vector<Glyph>& glyphs, int height) {
    out << "const std::array<std::array<std::uint8_t, " << height << ">, 256> " << name << "{{\n";
    for (std::size_t c = 0; c < glyphs.size(); ++c) {
        out << "    {{";
        for (int r = 0; r < height; ++r) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", glyphs[c][static_cast<std::size_t>(r)]);
            out << (r ? ", " : "") << buf;
        }
        char comment[16];
        std::snprintf(comment, sizeof comment, "0x%02X", static_cast<unsigned>(c));
        out << "}},  // " << comment << "\n";
    }
    out << "}};\n";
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
        const std::vector<Glyph> glyphs16 = cp437Glyphs(font16, argv[1]);
        const std::vector<Glyph> glyphs8 = cp437Glyphs(font8, argv[2]);

        std::ostringstream out;
        out << "// Generated by tools/psf_to_cpp from the console-setup VGA fonts\n"
            << "// (see docs/third-party/console-fonts.md). Do not edit.\n"
            << "#include \"platform/devices/bitmap_fonts.h\"\n\n"
            << "namespace ondaviva {\n\n";
        writeTable(out, "kVga8x16", glyphs16, 16);
        out << "\n";
        writeTable(out, "kVga8x8", glyphs8, 8);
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
