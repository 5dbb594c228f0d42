#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/text/utf8.h"
#include "platform/figures/figure_text.h"
#include "platform/figures/figure_writers.h"

namespace ondaviva {
namespace {

// Points per pixel: 640 pixels are 16 cm.
constexpr double kPointsPerPixel = 16 / 2.54 * 72 / 640;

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
    void strokeSegments(std::uint8_t colour, bool thick,
                        std::span<const FigureSegment> segments) override {
        stroke(colour, thick);
        content_ += "q 1 0 0 1 .5 .5 cm\n";
        for (const auto& s : segments) segment(content_, s);
        content_ += "S Q\n";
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

    const std::string& content() const { return content_; }
    const std::vector<std::string>& forms() const { return formContent_; }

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
    int fill_ = -1, stroke_ = -1, thick_ = -1;
};

// The objects of the file, numbered from 1, and the cross-reference table
// of their offsets.
class PdfFile {
public:
    PdfFile() { out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }
    void object(int number, const std::string& body) {
        if (offsets_.size() < std::size_t(number)) offsets_.resize(std::size_t(number));
        offsets_[std::size_t(number) - 1] = out_.size();
        appendInt(out_, number);
        out_ += " 0 obj\n";
        out_ += body;
        out_ += "\nendobj\n";
    }
    void stream(int number, const std::string& dictionary, const std::string& data) {
        std::string body = "<< " + dictionary + " /Length ";
        appendInt(body, static_cast<long long>(data.size()));
        body += " >>\nstream\n";
        body += data;
        body += "endstream";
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
};

}  // namespace

std::string writePdfFigure(int width, int height, const std::array<Rgb, 16>& palette,
                           const FigureCaption& caption, const PaintFigure& paint) {
    PdfPainter painter(palette);
    GlyphShapes shapes;
    paint(painter, shapes);
    const double pageWidth = width * kPointsPerPixel, pageHeight = height * kPointsPerPixel;

    // 1 catalog, 2 pages, 3 page, 4 information, 5 content, 6... glyph forms.
    constexpr int kCatalog = 1, kPages = 2, kPage = 3, kInfo = 4, kContent = 5, kFirstForm = 6;
    PdfFile file;
    file.object(kCatalog,
                "<< /Type /Catalog /Pages 2 0 R /Lang (it) /ViewerPreferences << /DisplayDocTitle true >> >>");
    file.object(kPages, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendReal(page, pageWidth);
    page += ' ';
    appendReal(page, pageHeight);
    page += "] /Resources << /XObject << ";
    for (std::size_t i = 0; i < painter.forms().size(); ++i) {
        page += "/G";
        appendInt(page, static_cast<long long>(i));
        page += ' ';
        appendInt(page, kFirstForm + static_cast<long long>(i));
        page += " 0 R ";
    }
    page += ">> >> /Contents 5 0 R >>";
    file.object(kPage, page);
    file.object(kInfo, "<< /Title " + pdfText(caption.title) + " /Subject " +
                           pdfText(caption.description) + " /Creator (ondaviva) /Producer (ondaviva) >>");
    // Pixels from the top left, y downward; lines end square, as pixels do.
    std::string content;
    appendFixed(content, kPointsPerPixel, 6);
    content += " 0 0 -";
    appendFixed(content, kPointsPerPixel, 6);
    content += " 0 ";
    appendReal(content, pageHeight);
    content += " cm 2 J 0 j 1 w\n";
    content += painter.content();
    file.stream(kContent, "", content);
    for (std::size_t i = 0; i < painter.forms().size(); ++i)
        file.stream(kFirstForm + static_cast<int>(i),
                    "/Type /XObject /Subtype /Form /BBox [-256 -256 512 512]", painter.forms()[i]);
    return file.finish(kCatalog, kInfo);
}

}  // namespace ondaviva
