#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "platform/figures/figure_text.h"
#include "platform/text/cp437.h"
#include "platform/figures/figure_writers.h"

namespace ondaviva {
namespace {

class SvgPainter final : public FigurePainter {
public:
    explicit SvgPainter(const std::array<Rgb, 16>& palette) {
        static constexpr char kHex[] = "0123456789abcdef";
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const Rgb c = palette[i];
            const std::uint8_t v[3] = {c.r, c.g, c.b};
            std::string s = "#";
            for (std::uint8_t b : v) {
                s += kHex[b >> 4];
                s += kHex[b & 15];
            }
            colours_[i] = s;
        }
    }

    void fillRects(std::uint8_t colour, std::span<const FigureRect> rects) override {
        body_ += "<path fill=\"";
        body_ += colours_[colour & 15];
        body_ += "\" d=\"";
        for (const auto& r : rects) rect(body_, r);
        body_ += "\"/>\n";
    }
    void strokeSegments(std::uint8_t colour, bool thick, std::span<const FigureSegment> segments,
                        std::string_view name) override {
        body_ += "<path";
        if (!name.empty()) {
            body_ += " id=\"";
            appendXmlEscaped(body_, name);
            body_ += '"';
        }
        strokeAttributes(colour, thick);
        body_ += " d=\"";
        for (const auto& s : segments) segment(body_, s);
        body_ += "\"/>\n";
    }
    void strokeCircle(std::uint8_t colour, bool thick, int cx, int cy, int radius) override {
        body_ += "<circle";
        strokeAttributes(colour, thick);
        body_ += " cx=\"";
        appendInt(body_, cx);
        body_ += "\" cy=\"";
        appendInt(body_, cy);
        body_ += "\" r=\"";
        appendInt(body_, radius);
        body_ += "\"/>\n";
    }
    void strokeArc(std::uint8_t colour, bool thick, int cx, int cy, int radius, double start,
                   double span) override {
        const double a0 = start * std::numbers::pi / 180, a1 = (start + span) * std::numbers::pi / 180;
        strokeStart(colour, thick);
        body_ += " d=\"M";
        point(cx + radius * std::cos(a0), cy - radius * std::sin(a0));
        if (span == 0) {
            body_ += "h0";
        } else {
            // Counter-clockwise on the screen is the negative sweep of SVG (y downward).
            body_ += "A";
            appendInt(body_, radius);
            body_ += ' ';
            appendInt(body_, radius);
            body_ += span > 180 ? " 0 1 0 " : " 0 0 0 ";
            point(cx + radius * std::cos(a1), cy - radius * std::sin(a1));
        }
        body_ += "\"/>\n";
    }
    void glyphs(const GlyphRun& run) override {
        const bool stroked = run.stroked();
        body_ += "<g transform=\"";
        if (run.vertical) {
            body_ += "matrix(0 -1 1 0 ";
            appendInt(body_, static_cast<long long>(run.x) - run.depth);
            body_ += ' ';
            appendInt(body_, static_cast<long long>(run.y) + run.width);
            body_ += ")\"";
        } else {
            body_ += "translate(";
            appendInt(body_, run.x);
            body_ += ' ';
            appendInt(body_, run.y);
            body_ += ")\"";
        }
        body_ += stroked ? " stroke=\"" : " fill=\"";
        body_ += colours_[run.colour & 15];
        body_ += "\">";
        for (const auto& g : run.glyphs) {
            std::string id = run.font + "-" + std::to_string(g.code);
            if (used_.insert(id).second) define(id, (*run.shapes)[g.code], stroked);
            body_ += "<use xlink:href=\"#";
            body_ += id;
            if (g.pen != 0) {
                body_ += "\" x=\"";
                appendInt(body_, g.pen);
            }
            body_ += "\"/>";
        }
        body_ += "</g>\n";
    }

    void text(const FigureText& t) override {
        const std::string characters = fromCp437(t.cp437);
        // On the baseline, as wide as the glyphs: a selection covers them.
        body_ += t.vertical ? "<text x=\"0\" y=\"0\" transform=\"matrix(0 -1 1 0 "
                            : "<text x=\"0\" y=\"0\" transform=\"translate(";
        const FigureText::Point origin = t.baseline();
        appendInt(body_, origin.x);
        body_ += ' ';
        appendInt(body_, origin.y);
        body_ += ")\" font-size=\"";
        appendInt(body_, t.height);
        body_ += "\" textLength=\"";
        appendInt(body_, t.width);
        body_ += "\" lengthAdjust=\"spacingAndGlyphs\">";
        appendXmlEscaped(body_, characters);
        body_ += "</text>\n";
    }
    void beginGroup(std::string_view name) override {
        body_ += "<g id=\"";
        appendXmlEscaped(body_, name);
        body_ += "\">\n";
    }
    void endGroup() override { body_ += "</g>\n"; }

    const std::string& defs() const { return defs_; }
    const std::string& body() const { return body_; }

private:
    static void rect(std::string& out, const FigureRect& r) {
        out += 'M';
        appendInt(out, r.x);
        out += ' ';
        appendInt(out, r.y);
        out += 'h';
        appendInt(out, r.width);
        out += 'v';
        appendInt(out, r.height);
        out += 'h';
        appendInt(out, -static_cast<long long>(r.width));
        out += 'z';
    }
    static void segment(std::string& out, const FigureSegment& s) {
        out += 'M';
        appendInt(out, s.x1);
        out += ' ';
        appendInt(out, s.y1);
        out += 'L';
        appendInt(out, s.x2);
        out += ' ';
        appendInt(out, s.y2);
    }
    void point(double x, double y) {
        appendFixed(body_, x, 2);
        body_ += ' ';
        appendFixed(body_, y, 2);
    }
    // Strokes join pixel centres: their coordinates are moved half a pixel.
    void strokeAttributes(std::uint8_t colour, bool thick) {
        body_ += " transform=\"translate(.5 .5)\" stroke=\"";
        body_ += colours_[colour & 15];
        body_ += thick ? "\" stroke-width=\"3\"" : "\"";
    }
    void strokeStart(std::uint8_t colour, bool thick) {
        body_ += "<path";
        strokeAttributes(colour, thick);
    }
    void define(const std::string& id, const GlyphShape& shape, bool stroked) {
        defs_ += "<path id=\"";
        defs_ += id;
        defs_ += stroked ? "\" transform=\"translate(.5 .5)\" d=\"" : "\" d=\"";
        for (const auto& s : shape.strokes) segment(defs_, s);
        for (const auto& r : shape.fills) rect(defs_, r);
        defs_ += "\"/>\n";
    }

    std::array<std::string, 16> colours_;
    std::string defs_, body_;
    std::set<std::string> used_;
};

}  // namespace

std::string writeSvgFigure(int width, int height, double centimetres, const std::array<Rgb, 16>& palette,
                           const FigureCaption& caption, const PaintFigure& paint) {
    SvgPainter painter(palette);
    GlyphShapes shapes;
    paint(painter, shapes);
    std::string out;
    out.reserve(painter.body().size() + painter.defs().size() + 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    out += " version=\"1.1\" width=\"";
    appendFixed(out, centimetres, 3);
    out += "cm\" height=\"";
    appendFixed(out, centimetres * height / width, 3);
    out += "cm\" viewBox=\"0 0 ";
    appendInt(out, width);
    out += ' ';
    appendInt(out, height);
    out += "\" xml:lang=\"";
    appendXmlEscaped(out, caption.language);
    out += "\" role=\"img\" aria-labelledby=\"title desc\" fill=\"none\" stroke-linecap=\"square\"";
    // The text layer: characters where the glyphs are, in no ink.
    out += " font-family=\"sans-serif\" xml:space=\"preserve\">\n";
    out += "<title id=\"title\">";
    appendXmlEscaped(out, caption.title);
    out += "</title>\n<desc id=\"desc\">";
    appendXmlEscaped(out, caption.description);
    out += "</desc>\n";
    if (!painter.defs().empty()) {
        out += "<defs>\n";
        out += painter.defs();
        out += "</defs>\n";
    }
    out += painter.body();
    out += "</svg>\n";
    return out;
}

}  // namespace ondaviva
