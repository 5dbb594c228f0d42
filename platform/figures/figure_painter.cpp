#include "platform/figures/figure_painter.h"

#include <algorithm>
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

// Consecutive drawing of one kind and colour goes into one call.
class Batch {
public:
    explicit Batch(FigurePainter& painter) : painter_(painter) {}
    ~Batch() { flush(); }
    void rect(std::uint8_t colour, FigureRect r) {
        if (!segments_.empty() || (!rects_.empty() && colour != colour_)) flush();
        colour_ = colour;
        rects_.push_back(r);
    }
    void segment(std::uint8_t colour, bool thick, FigureSegment s) {
        if (!rects_.empty() || (!segments_.empty() && (colour != colour_ || thick != thick_)))
            flush();
        colour_ = colour;
        thick_ = thick;
        segments_.push_back(s);
    }
    void flush() {
        if (!rects_.empty()) painter_.fillRects(colour_, rects_);
        if (!segments_.empty()) painter_.strokeSegments(colour_, thick_, segments_);
        rects_.clear();
        segments_.clear();
    }

private:
    FigurePainter& painter_;
    std::uint8_t colour_ = 0;
    bool thick_ = false;
    std::vector<FigureRect> rects_;
    std::vector<FigureSegment> segments_;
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
        for (const auto& rows : kVga8x16) console_.push_back(bitmapShape(rows, 1));
    return console_;
}

const std::vector<GlyphShape>& GlyphShapes::bitmap8x8(int magnification) {
    const auto m = static_cast<std::size_t>(std::max(magnification, 1));
    if (bitmap_.size() < m) bitmap_.resize(m);
    auto& shapes = bitmap_[m - 1];
    if (shapes.empty())
        for (const auto& rows : kVga8x8) shapes.push_back(bitmapShape(rows, int(m)));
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

void paintDrawing(const Drawing& drawing, FigurePainter& painter, GlyphShapes& shapes) {
    Batch batch(painter);
    batch.rect(drawing.background(), {0, 0, kFigureWidth, kFigureHeight});
    for (const FigureOp& op : drawing.ops()) {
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
                batch.segment(op.colour, op.thick, {op.x1, op.y1, op.x2, op.y2});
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
            case FigureOp::Kind::Text: {
                batch.flush();
                GlyphRun run;
                run.x = op.x1;
                run.y = op.y1;
                run.vertical = op.vertical;
                run.colour = op.colour;
                const StrokeMetrics* metrics =
                    op.font ? &drawing.strokeMetrics(*op.font, op.magnification) : nullptr;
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
                if (!run.glyphs.empty()) painter.glyphs(run);
                break;
            }
        }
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
    }
}

}  // namespace ondaviva
