#include "platform/figures/figure_painter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <cmath>
#include <string>

#include "platform/devices/bitmap_fonts.h"
#include "platform/devices/console.h"
#include "platform/devices/text_raster.h"
#include "platform/devices/theme.h"
#include "platform/figures/drawing.h"

namespace ondaviva {
namespace {

// The lit pixels of a bitmap glyph as rectangles, one per run of a row,
// each font pixel a scale x scale square.
template <std::size_t Rows>
GlyphShape bitmapShape(const std::array<std::uint8_t, Rows>& rows, int scale) {
    GlyphShape shape;
    for (int r = 0; r < int(Rows); ++r) {
        for (int col = 0; col < 8;) {
            if (!(rows[r] & (0x80 >> col))) {
                ++col;
                continue;
            }
            int end = col;
            while (end < 8 && (rows[r] & (0x80 >> end))) ++end;
            shape.fills.push_back({col * scale, r * scale, (end - col) * scale, scale});
            col = end;
        }
    }
    return shape;
}

double degreesInTurn(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Consecutive rectangles of one colour go into one call.
class Batch {
public:
    explicit Batch(FigurePainter& painter) : painter_(painter) {}
    ~Batch() { flush(); }
    void rect(std::uint8_t colour, FigureRect r) {
        if (!rects_.empty() && colour != colour_) flush();
        colour_ = colour;
        rects_.push_back(r);
    }
    void flush() {
        if (!rects_.empty()) painter_.fillRects(colour_, rects_);
        rects_.clear();
    }

private:
    FigurePainter& painter_;
    std::uint8_t colour_ = 0;
    std::vector<FigureRect> rects_;
};

void paintPixels(const FigureOp& op, Batch& batch) {
    // Each colour's runs in turn: the rectangles do not overlap.
    const int width = op.box.right - op.box.left + 1;
    std::array<bool, 256> present{};
    for (std::uint8_t c : op.pixels) present[c] = true;
    for (int colour = 0; colour < 256; ++colour) {
        if (!present[colour]) continue;
        for (int y = op.box.top; y <= op.box.bottom; ++y) {
            const std::uint8_t* row = op.pixels.data() + std::size_t(y - op.box.top) * width;
            for (int x = 0; x < width;) {
                if (row[x] != colour) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < width && row[end] == colour) ++end;
                batch.rect(std::uint8_t(colour), {op.box.left + x, y, end - x, 1});
                x = end;
            }
        }
    }
}

}  // namespace

const std::vector<GlyphShape>& GlyphShapes::console8x16() {
    if (console_.empty())
        for (const auto& rows : consoleGlyphs()) console_.push_back(bitmapShape(rows, 1));
    return console_;
}

const std::vector<GlyphShape>& GlyphShapes::bitmap8x8(int magnification) {
    const auto m = static_cast<std::size_t>(std::max(magnification, 1));
    if (bitmap_.size() < m) bitmap_.resize(m);
    auto& shapes = bitmap_[m - 1];
    if (shapes.empty())
        for (const auto& rows : smallGlyphs()) shapes.push_back(bitmapShape(rows, int(m)));
    return shapes;
}

const std::vector<GlyphShape>& GlyphShapes::stroked(const StrokeMetrics& metrics) {
    for (const auto& [m, shapes] : stroked_)
        if (m == &metrics) return shapes;
    std::vector<GlyphShape> shapes(256);
    const auto& layout = metrics.layout;
    for (int c = 0; c < 256; ++c)
        for (auto i = layout.first[c]; i < layout.first[c + 1]; ++i) {
            const auto& s = layout.segments[i];
            shapes[c].strokes.push_back({s.u1, s.v1, s.u2, s.v2});
        }
    stroked_.emplace_back(&metrics, std::move(shapes));
    return stroked_.back().second;
}

namespace {

// The text layer's view of a text op.
FigureText textOf(const FigureOp& op, const GlyphRun& run, const StrokeMetrics* metrics) {
    FigureText t;
    t.x = op.x1;
    t.y = op.y1;
    t.vertical = op.vertical;
    t.width = run.width;
    t.height = run.depth + 1;
    t.font = run.font;
    t.cp437 = op.text;
    int pen = 0;
    for (char ch : op.text) {
        const int advance = metrics ? metrics->layout.advance[static_cast<std::uint8_t>(ch)]
                                    : kBitmapCell * op.magnification;
        t.pens.push_back(pen);
        t.advances.push_back(advance);
        pen += advance;
    }
    return t;
}

void paintText(const Drawing& drawing, const FigureOp& op, FigurePainter& painter, GlyphShapes& shapes) {
    GlyphRun run;
    run.x = op.x1;
    run.y = op.y1;
    run.vertical = op.vertical;
    run.colour = op.colour;
    const StrokeMetrics* metrics = op.font ? &drawing.strokeMetrics(*op.font, op.magnification) : nullptr;
    run.shapes = metrics ? &shapes.stroked(*metrics) : &shapes.bitmap8x8(op.magnification);
    // Built a character at a time: GCC 12 at -O3 warns, wrongly,
    // of overlapping copies when a literal is assigned here.
    run.font = metrics ? 's' : 'b';
    run.font += std::to_string(op.magnification);
    const int cell = kBitmapCell * op.magnification;
    run.depth = metrics ? metrics->layout.depth : cell - 1;
    int pen = 0;
    for (char ch : op.text) {
        const auto code = static_cast<std::uint8_t>(ch);
        const GlyphShape& shape = (*run.shapes)[code];
        if (!shape.strokes.empty() || !shape.fills.empty()) run.glyphs.push_back({pen, code});
        pen += metrics ? metrics->layout.advance[code] : cell;
    }
    run.width = pen;
    if (run.glyphs.empty()) return;
    painter.glyphs(run);
    painter.text(textOf(op, run, metrics));
}

// A list of ops drawn in order, with each stretch of lines drawn as one
// path per colour and width.
void paintOps(const Drawing& drawing, const std::vector<const FigureOp*>& ops, const FigureParts& parts,
              std::string_view panel, FigurePainter& painter, GlyphShapes& shapes, Batch& batch) {
    struct Path {
        std::uint8_t colour;
        bool thick;
        std::vector<FigureSegment> segments;
    };
    std::vector<Path> paths;
    std::vector<std::string_view> named;  // the curves given their path
    auto flushPaths = [&] {
        for (const Path& path : paths) {
            std::string_view name;
            for (const FigureCurve& curve : parts.curves)
                if (curve.panel == panel && curve.colour == path.colour && !path.thick &&
                    path.segments.size() > 1 &&
                    std::find(named.begin(), named.end(), curve.name) == named.end()) {
                    name = curve.name;
                    named.push_back(name);
                    break;
                }
            painter.strokeSegments(path.colour, path.thick, path.segments, name);
        }
        paths.clear();
    };
    for (const FigureOp* p : ops) {
        const FigureOp& op = *p;
        if (op.kind == FigureOp::Kind::Line) {
            batch.flush();
            auto path = std::find_if(paths.begin(), paths.end(), [&](const Path& q) {
                return q.colour == op.colour && q.thick == op.thick;
            });
            if (path == paths.end()) path = paths.insert(paths.end(), Path{op.colour, op.thick, {}});
            path->segments.push_back({op.x1, op.y1, op.x2, op.y2});
            continue;
        }
        flushPaths();
        switch (op.kind) {
            case FigureOp::Kind::Bar:
                batch.rect(op.colour, {op.x1, op.y1, op.x2 - op.x1 + 1, op.y2 - op.y1 + 1});
                break;
            case FigureOp::Kind::Pixel:
                batch.rect(op.colour, {op.x1, op.y1, 1, 1});
                break;
            case FigureOp::Kind::Pixels:
                paintPixels(op, batch);
                break;
            case FigureOp::Kind::Line:
                break;
            case FigureOp::Kind::Circle:
                batch.flush();
                painter.strokeCircle(op.colour, op.thick, op.x1, op.y1, op.x2);
                break;
            case FigureOp::Kind::Arc: {
                batch.flush();
                const long long span = static_cast<long long>(op.a1) - op.a0;
                if (span >= 360 || span <= -360) {
                    painter.strokeCircle(op.colour, op.thick, op.x1, op.y1, op.x2);
                    break;
                }
                const double start = degreesInTurn(op.a0);
                painter.strokeArc(op.colour, op.thick, op.x1, op.y1, op.x2, start,
                                  degreesInTurn(degreesInTurn(op.a1) - start));
                break;
            }
            case FigureOp::Kind::Text:
                batch.flush();
                paintText(drawing, op, painter, shapes);
                break;
        }
    }
    flushPaths();
    batch.flush();
}

}  // namespace

void paintDrawing(const Drawing& drawing, const FigureParts& parts, FigurePainter& painter,
                  GlyphShapes& shapes) {
    Batch batch(painter);
    batch.rect(drawing.background(), {0, 0, kFigureWidth, kFigureHeight});
    // Each op in the first panel that holds it whole, the panels drawn in
    // the order of their first op. One in no panel goes between the panels:
    // after those whose earlier drawing it meets (and after the others like
    // it it meets), before the rest.
    const std::vector<FigureOp>& ops = drawing.ops();
    const std::size_t panels = parts.panels.size();
    std::vector<int> panelOf(ops.size(), -1);
    std::vector<std::vector<std::size_t>> inPanel(panels);  // positions in ops
    std::vector<std::size_t> order;                         // the panels by their first op
    std::vector<std::size_t> rank(panels, 0);               // each panel's place in order
    for (std::size_t i = 0; i < ops.size(); ++i) {
        std::size_t k = 0;
        while (k < panels && !ops[i].box.within(parts.panels[k].box)) ++k;
        if (k == panels) continue;
        if (inPanel[k].empty()) {
            rank[k] = order.size();
            order.push_back(k);
        }
        inPanel[k].push_back(i);
        panelOf[i] = static_cast<int>(k);
    }
    // (A pixel around each box: strokes reach half a pixel past their ends.)
    auto meet = [&](std::size_t a, std::size_t b) {
        const FigureBox& o = ops[a].box;
        return ops[b].box.meets({o.left - 1, o.top - 1, o.right + 1, o.bottom + 1});
    };
    // slots[s]: the ops in no panel drawn before the panel order[s] (s = the
    // number of panels: after all of them).
    std::vector<std::vector<const FigureOp*>> slots(order.size() + 1);
    std::vector<std::pair<std::size_t, std::size_t>> placed;  // op, slot
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (panelOf[i] >= 0) continue;
        // The earliest place after the panels it must stay over: the
        // panels after that are drawn over it, as they were.
        std::size_t low = 0;
        for (std::size_t k = 0; k < panels; ++k)
            for (std::size_t j : inPanel[k])
                if (j < i && meet(i, j)) low = std::max(low, rank[k] + 1);
        for (const auto& [j, slot] : placed)
            if (meet(i, j)) low = std::max(low, slot);
        const std::size_t slot = std::min(low, order.size());
        placed.push_back({i, slot});
        slots[slot].push_back(&ops[i]);
    }
    for (std::size_t s = 0; s <= order.size(); ++s) {
        paintOps(drawing, slots[s], parts, {}, painter, shapes, batch);
        if (s == order.size()) break;
        const std::size_t k = order[s];
        std::vector<const FigureOp*> drawn;
        for (std::size_t j : inPanel[k]) drawn.push_back(&ops[j]);
        painter.beginGroup(parts.panels[k].name);
        paintOps(drawing, drawn, parts, parts.panels[k].name, painter, shapes, batch);
        painter.endGroup();
    }
}

void paintTextScreen(const Console& console, FigurePainter& painter, GlyphShapes& shapes) {
    constexpr int kCellWidth = 8, kCellHeight = 16;
    const auto& glyphs = shapes.console8x16();
    const Theme theme = currentTheme();
    // The backgrounds, colour by colour (their rectangles do not overlap).
    std::array<std::vector<FigureRect>, 16> backgrounds;
    for (int row = 1; row <= Console::kRows; ++row) {
        const auto cells = console.rowCells(row);
        for (int col = 0; col < Console::kColumns;) {
            const std::uint8_t bg = cells[col].bg & 0x0F;
            int end = col;
            while (end < Console::kColumns && (cells[end].bg & 0x0F) == bg) ++end;
            backgrounds[bg].push_back(
                {col * kCellWidth, (row - 1) * kCellHeight, (end - col) * kCellWidth, kCellHeight});
            col = end;
        }
    }
    for (std::uint8_t c = 0; c < 16; ++c)
        if (!backgrounds[c].empty()) painter.fillRects(c, backgrounds[c]);
    // The glyphs, a run for each stretch of a row in one ink.
    for (int row = 1; row <= Console::kRows; ++row) {
        const auto cells = console.rowCells(row);
        GlyphRun run;
        auto flush = [&] {
            if (!run.glyphs.empty()) painter.glyphs(run);
            run.glyphs.clear();
        };
        for (int col = 0; col < Console::kColumns; ++col) {
            const Console::Cell& cell = cells[col];
            const std::uint8_t ink = textInk(theme, cell.fg & 0x0F);
            const GlyphShape& shape = glyphs[cell.ch];
            if (shape.fills.empty() || ink == (cell.bg & 0x0F)) continue;
            if (!run.glyphs.empty() && ink != run.colour) flush();
            if (run.glyphs.empty()) {
                run.x = col * kCellWidth;
                run.y = (row - 1) * kCellHeight;
                run.colour = ink;
                run.font.assign(1, 'c');
                run.shapes = &glyphs;
                run.depth = kCellHeight - 1;
            }
            run.glyphs.push_back({col * kCellWidth - run.x, cell.ch});
            run.width = col * kCellWidth - run.x + kCellWidth;
        }
        flush();
        // The row's words for the text layer, from its first to its last
        // character shown, blank where nothing shows.
        FigureText line;
        int first = -1;
        for (int col = 0; col < Console::kColumns; ++col) {
            const Console::Cell& cell = cells[col];
            const bool shown = !glyphs[cell.ch].fills.empty() && textInk(theme, cell.fg & 0x0F) != (cell.bg & 0x0F);
            if (!shown) continue;
            if (first < 0) first = col;
            while (int(line.cp437.size()) < col - first) {
                line.pens.push_back(int(line.cp437.size()) * kCellWidth);
                line.advances.push_back(kCellWidth);
                line.cp437 += ' ';
            }
            line.pens.push_back((col - first) * kCellWidth);
            line.advances.push_back(kCellWidth);
            line.cp437 += static_cast<char>(cell.ch);
        }
        if (first < 0) continue;
        line.x = first * kCellWidth;
        line.y = (row - 1) * kCellHeight;
        line.width = int(line.cp437.size()) * kCellWidth;
        line.height = kCellHeight;
        line.font.assign(1, 'c');
        painter.text(line);
    }
}

}  // namespace ondaviva
