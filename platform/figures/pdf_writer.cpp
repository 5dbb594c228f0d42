#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/compress/deflate.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"
#include "platform/figures/figure_text.h"
#include "platform/figures/figure_writers.h"

namespace ondaviva {
namespace {

void appendReal(std::string& out, double v) {
    appendFixed(out, v, 3);
}

// A PDF text string holding UTF-8 text: UTF-16BE with its byte order mark, in hex.
std::string pdfText(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    auto unit = [&](unsigned u) {
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
    };
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::optional<char32_t> c = decodeUtf8(utf8, pos);
        const char32_t u = c.value_or(U'\uFFFD');
        if (!c) ++pos;
        if (u >= 0x10000) {
            unit(0xD800 + ((u - 0x10000) >> 10));
            unit(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            unit(static_cast<unsigned>(u));
        }
    }
    out += '>';
    return out;
}

class PdfPainter final : public FigurePainter {
public:
    explicit PdfPainter(const std::array<Rgb, 16>& palette) {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            std::string s;
            for (std::uint8_t b : {palette[i].r, palette[i].g, palette[i].b}) {
                appendFixed(s, b / 255.0, 4);
                s += ' ';
            }
            colours_[i] = s;
        }
    }

    void fillRects(std::uint8_t colour, std::span<const FigureRect> rects) override {
        fill(colour);
        for (const auto& r : rects) rect(content_, r);
        content_ += "f\n";
    }
    void strokeSegments(std::uint8_t colour, bool thick, std::span<const FigureSegment> segments,
                        std::string_view name) override {
        if (!name.empty()) beginPart(name, true);
        stroke(colour, thick);
        content_ += "q 1 0 0 1 .5 .5 cm\n";
        for (const auto& s : segments) segment(content_, s);
        content_ += "S Q\n";
        if (!name.empty()) content_ += "EMC\n";
    }
    void strokeCircle(std::uint8_t colour, bool thick, int cx, int cy, int radius) override {
        strokeArc(colour, thick, cx, cy, radius, 0, 360);
    }
    void strokeArc(std::uint8_t colour, bool thick, int cx, int cy, int radius, double start,
                   double span) override {
        stroke(colour, thick);
        // Pixel centres; a point at angle a (counter-clockwise on the screen)
        // is (x + r cos a, y - r sin a). Bezier pieces of at most 90 degrees.
        const double x = cx + 0.5, y = cy + 0.5, r = radius;
        const int pieces = std::max(1, static_cast<int>(std::ceil(span / 90 - 1e-9)));
        const double step = span / pieces * std::numbers::pi / 180;
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        double a = start * std::numbers::pi / 180;
        point(x + r * std::cos(a), y - r * std::sin(a));
        content_ += "m\n";
        if (span == 0) {
            point(x + r * std::cos(a), y - r * std::sin(a));
            content_ += "l\n";
        }
        for (int i = 0; i < pieces && span > 0; ++i, a += step) {
            const double b = a + step;
            point(x + r * std::cos(a) - k * r * std::sin(a), y - r * std::sin(a) - k * r * std::cos(a));
            point(x + r * std::cos(b) + k * r * std::sin(b), y - r * std::sin(b) + k * r * std::cos(b));
            point(x + r * std::cos(b), y - r * std::sin(b));
            content_ += "c\n";
        }
        content_ += "S\n";
    }
    void glyphs(const GlyphRun& run) override {
        const bool stroked = run.stroked();
        if (stroked)
            stroke(run.colour, false);
        else
            fill(run.colour);
        content_ += "q ";
        if (run.vertical) {
            content_ += "0 -1 1 0 ";
            appendInt(content_, static_cast<long long>(run.x) - run.depth);
            content_ += ' ';
            appendInt(content_, static_cast<long long>(run.y) + run.width);
        } else {
            content_ += "1 0 0 1 ";
            appendInt(content_, run.x);
            content_ += ' ';
            appendInt(content_, run.y);
        }
        content_ += " cm\n";
        int pen = 0;
        for (const auto& g : run.glyphs) {
            const std::string key = run.font + "-" + std::to_string(g.code);
            auto [it, fresh] = forms_.try_emplace(key, forms_.size());
            if (fresh) formContent_.push_back(formOf((*run.shapes)[g.code], stroked));
            if (g.pen != pen) {
                content_ += "1 0 0 1 ";
                appendInt(content_, static_cast<long long>(g.pen) - pen);
                content_ += " 0 cm ";
                pen = g.pen;
            }
            content_ += "/G";
            appendInt(content_, static_cast<long long>(it->second));
            content_ += " Do\n";
        }
        content_ += "Q\n";
    }

    void text(const FigureText& t) override {
        TextFont& font = fontFor(t.font, t.height);
        content_ += "BT /F";
        appendInt(content_, static_cast<long long>(font.number));
        content_ += ' ';
        appendInt(content_, t.height);
        content_ += t.vertical ? " Tf 3 Tr 0 -1 -1 0 " : " Tf 3 Tr 1 0 0 -1 ";
        const FigureText::Point origin = t.baseline();
        appendInt(content_, origin.x);
        content_ += ' ';
        appendInt(content_, origin.y);
        content_ += " Tm <";
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (std::size_t i = 0; i < t.cp437.size(); ++i) {
            const auto code = static_cast<std::uint8_t>(t.cp437[i]);
            font.advance[code] = i < t.advances.size() ? t.advances[i] : 0;
            font.used[code] = true;
            content_ += kHex[code >> 4];
            content_ += kHex[code & 15];
        }
        content_ += "> Tj ET\n";
    }
    void beginGroup(std::string_view name) override { beginPart(name, false); }
    void endGroup() override { content_ += "EMC\n"; }

    // A font of the text layer: one for each glyph set, its codes the CP437
    // bytes, drawing nothing.
    struct TextFont {
        std::string key;
        int size = 0;
        std::size_t number = 0;
        std::array<int, 256> advance{};  // pixels
        std::array<bool, 256> used{};
    };
    // A named part: a panel, or a curve inside it.
    struct Part {
        std::string name;
        bool curve = false;
    };

    const std::string& content() const { return content_; }
    const std::vector<std::string>& forms() const { return formContent_; }
    const std::vector<TextFont>& fonts() const { return fonts_; }
    const std::vector<Part>& parts() const { return parts_; }

private:
    static void rect(std::string& out, const FigureRect& r) {
        appendInt(out, r.x);
        out += ' ';
        appendInt(out, r.y);
        out += ' ';
        appendInt(out, r.width);
        out += ' ';
        appendInt(out, r.height);
        out += " re\n";
    }
    static void segment(std::string& out, const FigureSegment& s) {
        appendInt(out, s.x1);
        out += ' ';
        appendInt(out, s.y1);
        out += " m ";
        appendInt(out, s.x2);
        out += ' ';
        appendInt(out, s.y2);
        out += " l\n";
    }
    static std::string formOf(const GlyphShape& shape, bool stroked) {
        std::string out;
        if (stroked) {
            out += "1 0 0 1 .5 .5 cm\n";
            for (const auto& s : shape.strokes) segment(out, s);
            out += "S\n";
        } else {
            for (const auto& r : shape.fills) rect(out, r);
            out += "f\n";
        }
        return out;
    }
    TextFont& fontFor(const std::string& key, int size) {
        for (TextFont& f : fonts_)
            if (f.key == key && f.size == size) return f;
        fonts_.push_back({key, size, fonts_.size(), {}, {}});
        return fonts_.back();
    }
    void beginPart(std::string_view name, bool curve) {
        content_ += "/OC /P";
        appendInt(content_, static_cast<long long>(parts_.size()));
        content_ += " BDC\n";
        parts_.push_back({std::string(name), curve});
    }
    void point(double x, double y) {
        appendReal(content_, x);
        content_ += ' ';
        appendReal(content_, y);
        content_ += ' ';
    }
    void fill(std::uint8_t colour) {
        if (fill_ == colour) return;
        fill_ = colour;
        content_ += colours_[colour & 15];
        content_ += "rg\n";
    }
    void stroke(std::uint8_t colour, bool thick) {
        if (stroke_ != colour) {
            stroke_ = colour;
            content_ += colours_[colour & 15];
            content_ += "RG\n";
        }
        if (thick_ != int(thick)) {
            thick_ = thick;
            content_ += thick ? "3 w\n" : "1 w\n";
        }
    }

    std::array<std::string, 16> colours_;
    std::string content_;
    std::map<std::string, std::size_t> forms_;
    std::vector<std::string> formContent_;
    std::vector<TextFont> fonts_;
    std::vector<Part> parts_;
    int fill_ = -1, stroke_ = -1, thick_ = -1;
};

// The objects of the file, numbered from 1, and the cross-reference table
// of their offsets.
class PdfFile {
public:
    PdfFile() { out_ = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n"; }
    // A number for an object to come.
    int reserve() { return ++last_; }
    void object(int number, const std::string& body) {
        if (offsets_.size() < std::size_t(number)) offsets_.resize(std::size_t(number));
        offsets_[std::size_t(number) - 1] = out_.size();
        appendInt(out_, number);
        out_ += " 0 obj\n";
        out_ += body;
        out_ += "\nendobj\n";
    }
    // A stream compressed by the program's own deflate.
    void stream(int number, const std::string& dictionary, const std::string& data) {
        const std::vector<std::uint8_t> packed =
            compressBytes({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
        std::string body = "<< " + dictionary + (dictionary.empty() ? "" : " ") + "/Filter /FlateDecode /Length ";
        appendInt(body, static_cast<long long>(packed.size()));
        body += " >>\nstream\n";
        body.append(packed.begin(), packed.end());
        body += "\nendstream";
        object(number, body);
    }
    std::string finish(int root, int info) {
        const std::size_t xref = out_.size();
        out_ += "xref\n0 ";
        appendInt(out_, static_cast<long long>(offsets_.size()) + 1);
        out_ += "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets_) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            out_ += entry;
        }
        out_ += "trailer\n<< /Size ";
        appendInt(out_, static_cast<long long>(offsets_.size()) + 1);
        out_ += " /Root ";
        appendInt(out_, root);
        out_ += " 0 R /Info ";
        appendInt(out_, info);
        out_ += " 0 R >>\nstartxref\n";
        appendInt(out_, static_cast<long long>(xref));
        out_ += "\n%%EOF\n";
        return std::move(out_);
    }

private:
    std::string out_;
    std::vector<std::size_t> offsets_;
    int last_ = 0;
};

// The language tag of /Lang: letters, digits and hyphens ("pt-BR").
std::string languageTag(std::string_view language) {
    std::string tag;
    for (char c : language) {
        if (c == '_') c = '-';
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') tag += c;
        if (c == '.' || c == '@') break;  // an encoding or a variant follows
    }
    return tag.empty() ? "it" : tag;
}

// The text layer's fonts say which character each code stands for.
std::string toUnicodeMap(const std::array<bool, 256>& used) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::vector<int> codes;
    for (int c = 0; c < 256; ++c)
        if (used[c]) codes.push_back(c);
    std::string out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    for (std::size_t i = 0; i < codes.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, codes.size() - i);
        appendInt(out, static_cast<long long>(n));
        out += " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k) {
            const int c = codes[k];
            char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(c));
            if (u == 0) u = U' ';
            out += '<';
            out += kHex[c >> 4];
            out += kHex[c & 15];
            out += "> ";
            std::string utf8;
            appendUtf8(utf8, u);
            const std::string hex = pdfText(utf8);  // <FEFF....>
            out += '<';
            out += hex.substr(5);
            out += '\n';
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

}  // namespace

std::string writePdfFigure(int width, int height, double centimetres, const std::array<Rgb, 16>& palette,
                           const FigureCaption& caption, const PaintFigure& paint) {
    PdfPainter painter(palette);
    GlyphShapes shapes;
    paint(painter, shapes);
    const double pointsPerPixel = centimetres / 2.54 * 72 / width;
    const double pageWidth = width * pointsPerPixel, pageHeight = height * pointsPerPixel;

    PdfFile file;
    const int catalog = file.reserve(), pages = file.reserve(), pageObject = file.reserve();
    const int info = file.reserve(), contentObject = file.reserve();
    std::vector<int> formObjects, partObjects, fontObjects;
    for (std::size_t i = 0; i < painter.forms().size(); ++i) formObjects.push_back(file.reserve());
    for (std::size_t i = 0; i < painter.parts().size(); ++i) partObjects.push_back(file.reserve());
    for (std::size_t i = 0; i < painter.fonts().size(); ++i) fontObjects.push_back(file.reserve());
    auto ref = [](std::string& out, int number) {
        appendInt(out, number);
        out += " 0 R";
    };

    std::string root = "<< /Type /Catalog /Pages 2 0 R /Lang (" + languageTag(caption.language) +
                       ") /ViewerPreferences << /DisplayDocTitle true >>";
    if (!partObjects.empty()) {
        // The panels as layers, each curve inside its panel's.
        root += " /OCProperties << /OCGs [";
        for (int n : partObjects) {
            root += ' ';
            ref(root, n);
        }
        root += " ] /D << /Order [";
        bool open = false;
        for (std::size_t i = 0; i < partObjects.size(); ++i) {
            const bool curve = painter.parts()[i].curve;
            if (curve && !open) root += " [";
            if (!curve && open) root += " ]";
            open = curve;
            root += ' ';
            ref(root, partObjects[i]);
        }
        if (open) root += " ]";
        root += " ] >> >>";
    }
    root += " >>";
    file.object(catalog, root);
    file.object(pages, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendReal(page, pageWidth);
    page += ' ';
    appendReal(page, pageHeight);
    page += "] /Resources << /XObject << ";
    for (std::size_t i = 0; i < formObjects.size(); ++i) {
        page += "/G";
        appendInt(page, static_cast<long long>(i));
        page += ' ';
        ref(page, formObjects[i]);
        page += ' ';
    }
    page += ">>";
    if (!fontObjects.empty()) {
        page += " /Font << ";
        for (std::size_t i = 0; i < fontObjects.size(); ++i) {
            page += "/F";
            appendInt(page, static_cast<long long>(i));
            page += ' ';
            ref(page, fontObjects[i]);
            page += ' ';
        }
        page += ">>";
    }
    if (!partObjects.empty()) {
        page += " /Properties << ";
        for (std::size_t i = 0; i < partObjects.size(); ++i) {
            page += "/P";
            appendInt(page, static_cast<long long>(i));
            page += ' ';
            ref(page, partObjects[i]);
            page += ' ';
        }
        page += ">>";
    }
    page += " >> /Contents 5 0 R >>";
    file.object(pageObject, page);
    file.object(info, "<< /Title " + pdfText(caption.title) + " /Subject " + pdfText(caption.description) +
                          " /Creator (ondaviva) /Producer (ondaviva) >>");
    // Pixels from the top left, y downward; lines end square, as pixels do.
    std::string content;
    appendFixed(content, pointsPerPixel, 6);
    content += " 0 0 -";
    appendFixed(content, pointsPerPixel, 6);
    content += " 0 ";
    appendReal(content, pageHeight);
    content += " cm 2 J 0 j 1 w\n";
    content += painter.content();
    file.stream(contentObject, "", content);
    for (std::size_t i = 0; i < formObjects.size(); ++i)
        file.stream(formObjects[i], "/Type /XObject /Subtype /Form /BBox [-256 -256 512 512]", painter.forms()[i]);
    for (std::size_t i = 0; i < partObjects.size(); ++i)
        file.object(partObjects[i], "<< /Type /OCG /Name " + pdfText(painter.parts()[i].name) + " >>");
    for (std::size_t i = 0; i < fontObjects.size(); ++i) {
        // Glyphs that draw nothing, as wide as the figure's: one procedure
        // for each width.
        const auto& font = painter.fonts()[i];
        int first = 255, last = 0;
        for (int c = 0; c < 256; ++c)
            if (font.used[c]) first = std::min(first, c), last = std::max(last, c);
        std::map<int, int> procedures;  // advance -> object
        for (int c = first; c <= last; ++c)
            if (font.used[c] && !procedures.count(font.advance[c])) procedures[font.advance[c]] = file.reserve();
        const int unicode = file.reserve();
        auto glyphWidth = [&](std::string& out, int advance) {
            appendFixed(out, advance * 1000.0 / font.size, 3);
        };
        std::string dict = "<< /Type /Font /Subtype /Type3 /FontBBox [0 -250 1000 750] "
                           "/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << ";
        for (int c = first; c <= last; ++c)
            if (font.used[c]) {
                dict += "/g";
                appendInt(dict, c);
                dict += ' ';
                ref(dict, procedures[font.advance[c]]);
                dict += ' ';
            }
        dict += ">> /Encoding << /Type /Encoding /Differences [";
        for (int c = first; c <= last; ++c)
            if (font.used[c]) {
                dict += ' ';
                appendInt(dict, c);
                dict += " /g";
                appendInt(dict, c);
            }
        dict += " ] >> /FirstChar ";
        appendInt(dict, first);
        dict += " /LastChar ";
        appendInt(dict, last);
        dict += " /Widths [";
        for (int c = first; c <= last; ++c) {
            dict += ' ';
            glyphWidth(dict, font.used[c] ? font.advance[c] : 0);
        }
        dict += " ] /Resources << >> /ToUnicode ";
        ref(dict, unicode);
        dict += " >>";
        file.object(fontObjects[i], dict);
        for (const auto& [advance, number] : procedures) {
            std::string glyph;
            glyphWidth(glyph, advance);
            glyph += " 0 d0\n";
            file.stream(number, "", glyph);
        }
        file.stream(unicode, "", toUnicodeMap(font.used));
    }
    return file.finish(catalog, info);
}

}  // namespace ondaviva
