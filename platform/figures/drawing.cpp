#include "platform/figures/drawing.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/devices/text_raster.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

constexpr FigureBox kSurface{0, 0, kFigureWidth - 1, kFigureHeight - 1};
// The blocks getimage saved that putimage may still put back (the cross
// cursor keeps one at a time).
constexpr std::size_t kSavedBlocks = 8;

int clampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

FigureBox clipped(long long left, long long top, long long right, long long bottom) {
    return {clampToInt(std::max<long long>(left, kSurface.left)),
            clampToInt(std::max<long long>(top, kSurface.top)),
            clampToInt(std::min<long long>(right, kSurface.right)),
            clampToInt(std::min<long long>(bottom, kSurface.bottom))};
}

FigureBox boxOf(long long x1, long long y1, long long x2, long long y2, int grow = 0) {
    return clipped(std::min(x1, x2) - grow, std::min(y1, y2) - grow, std::max(x1, x2) + grow,
                   std::max(y1, y2) + grow);
}

// The bytes of an image block: a header of width and height (16 bits
// each), then one byte per pixel.
std::size_t blockBytes(const void* block) {
    std::uint16_t size[2];
    std::memcpy(size, block, sizeof size);
    return sizeof size + std::size_t(size[0]) * size[1];
}

// The same call drawn again in the same colour: it paints the very same pixels.
bool drawsTheSame(const FigureOp& a, const FigureOp& b) {
    return a.kind == b.kind && a.kind != FigureOp::Kind::Pixels && a.colour == b.colour &&
           a.thick == b.thick && a.vertical == b.vertical && a.x1 == b.x1 && a.y1 == b.y1 &&
           a.x2 == b.x2 && a.y2 == b.y2 && a.a0 == b.a0 && a.a1 == b.a1 && a.font == b.font &&
           a.magnification == b.magnification && a.text == b.text;
}

// A hash of the fields drawsTheSame compares: calls that draw the same
// have the same hash.
std::uint64_t callHash(const FigureOp& op) {
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<std::uint64_t>(op.kind));
    mix(op.colour);
    mix(op.thick);
    mix(op.vertical);
    for (int v : {op.x1, op.y1, op.x2, op.y2, op.a0, op.a1, op.magnification})
        mix(static_cast<std::uint32_t>(v));
    mix(reinterpret_cast<std::uintptr_t>(op.font));
    if (!op.text.empty()) mix(std::hash<std::string_view>{}(op.text));
    return h ^ (h >> 29);
}

}  // namespace

Drawing::Drawing() = default;
Drawing::~Drawing() = default;

const StrokeMetrics& Drawing::strokeMetrics(const StrokeFont& font, int magnification) const {
    for (const auto& m : metrics_)
        if (m->font == &font && m->magnification == magnification &&
            m->layout.codePage == screenCodePage().id())
            return *m;
    auto m = std::make_unique<StrokeMetrics>();
    m->font = &font;
    m->magnification = magnification;
    m->layout = font.layout(magnification);
    m->v0 = -m->layout.rise;
    m->v1 = m->layout.depth;
    for (int c = 0; c < 256; ++c)
        for (auto i = m->layout.first[c]; i < m->layout.first[c + 1]; ++i) {
            const auto& s = m->layout.segments[i];
            m->u0 = std::min({m->u0, int(s.u1), int(s.u2)});
            m->over = std::max({m->over, s.u1 - m->layout.advance[c], s.u2 - m->layout.advance[c]});
            m->v0 = std::min({m->v0, int(s.v1), int(s.v2)});
            m->v1 = std::max({m->v1, int(s.v1), int(s.v2)});
        }
    metrics_.push_back(std::move(m));
    return *metrics_.back();
}

const std::vector<FigureOp>& Drawing::ops() const {
    compact();
    return ops_;
}

std::size_t Drawing::tileOf(const FigureBox& box) {
    const int column = std::clamp(box.left, 0, kFigureWidth - 1) / kTile;
    const int row = std::clamp(box.top, 0, kFigureHeight - 1) / kTile;
    return std::size_t(row) * kTileColumns + column;
}

void Drawing::drop(std::size_t i) {
    dropped_[i] = true;
    ++droppedCount_;
}

void Drawing::compact() const {
    if (droppedCount_ == 0) return;
    // Where each kept op moves to; the indexes are renamed to match, and
    // lose the dropped ones (rather than built again: that would hash
    // every op).
    constexpr std::uint32_t kGone = UINT32_MAX;
    std::vector<std::uint32_t> movedTo(ops_.size(), kGone);
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < ops_.size(); ++i)
        if (!dropped_[i]) {
            if (kept != i) ops_[kept] = std::move(ops_[i]);
            movedTo[i] = kept++;
        }
    ops_.resize(kept);
    dropped_.assign(kept, false);
    droppedCount_ = 0;
    const auto rename = [&](std::vector<std::uint32_t>& list) {
        std::erase_if(list, [&](std::uint32_t& i) {
            i = movedTo[i];
            return i == kGone;
        });
    };
    for (auto it = sameCall_.begin(); it != sameCall_.end();) {
        rename(it->second);
        it = it->second.empty() ? sameCall_.erase(it) : std::next(it);
    }
    for (auto& tile : tiles_) rename(tile);
}

void Drawing::reindex() const {
    sameCall_.clear();
    for (auto& tile : tiles_) tile.clear();
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        const auto at = static_cast<std::uint32_t>(i);
        if (ops_[i].kind != FigureOp::Kind::Pixels) sameCall_[callHash(ops_[i])].push_back(at);
        tiles_[tileOf(ops_[i].box)].push_back(at);
    }
}

void Drawing::forgetAll() {
    ops_.clear();
    dropped_.clear();
    droppedCount_ = 0;
    sameCall_.clear();
    for (auto& tile : tiles_) tile.clear();
}

void Drawing::add(FigureOp op) {
    if (op.box.empty()) return;  // wholly off the surface
    op.seq = ++seq_;
    // A call repeated (the tips of the vectors along their loci as the
    // cursor walks back and forth) paints over itself: the earlier one is
    // dropped, so that the recording stays as large as the picture. Not
    // where a block saved since may be put back: that takes the later one
    // away and the earlier one must be there.
    const auto at = static_cast<std::uint32_t>(ops_.size());
    if (op.kind != FigureOp::Kind::Pixels) {
        std::vector<std::uint32_t>& same = sameCall_[callHash(op)];
        std::erase_if(same, [&](std::uint32_t i) {
            if (dropped_[i]) return true;
            const FigureOp& earlier = ops_[i];
            if (!drawsTheSame(earlier, op) || std::any_of(saved_.begin(), saved_.end(), [&](const Saved& s) {
                    return s.seq >= earlier.seq && s.box.meets(op.box);
                }))
                return false;
            drop(i);
            return true;
        });
        same.push_back(at);
    }
    tiles_[tileOf(op.box)].push_back(at);
    ops_.push_back(std::move(op));
    dropped_.push_back(false);
    if (droppedCount_ > ops_.size() - droppedCount_) compact();
}

void Drawing::cover(const FigureBox& box) {
    if (box.empty()) return;
    // An op wholly within box starts in one of the tiles box meets.
    const int column0 = std::clamp(box.left, 0, kFigureWidth - 1) / kTile;
    const int column1 = std::clamp(box.right, 0, kFigureWidth - 1) / kTile;
    const int row0 = std::clamp(box.top, 0, kFigureHeight - 1) / kTile;
    const int row1 = std::clamp(box.bottom, 0, kFigureHeight - 1) / kTile;
    std::size_t dropped = 0;
    for (int row = row0; row <= row1; ++row)
        for (int column = column0; column <= column1; ++column)
            std::erase_if(tiles_[std::size_t(row) * kTileColumns + column], [&](std::uint32_t i) {
                if (dropped_[i]) return true;
                if (!ops_[i].box.within(box)) return false;
                drop(i);
                ++dropped;
                return true;
            });
    // A saved block whose drawing lost a part cannot be told apart by it any more.
    if (dropped > 0)
        for (auto& s : saved_)
            if (s.box.meets(box)) s.coveredSince = true;
}

std::vector<const FigureOp*> Drawing::reinkText(std::uint8_t from, std::uint8_t to) {
    compact();
    std::vector<const FigureOp*> changed;
    for (auto& op : ops_)
        if (op.kind == FigureOp::Kind::Text && op.colour == from) {
            op.colour = to;
            changed.push_back(&op);
        }
    if (!changed.empty()) reindex();  // the colour is in the repeated call's hash
    return changed;
}

void Drawing::cleared(std::uint8_t colour) {
    forgetAll();
    saved_.clear();
    background_ = colour;
    started_ = true;
}

void Drawing::bar(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    FigureOp op;
    op.kind = FigureOp::Kind::Bar;
    op.colour = colour;
    op.box = boxOf(x1, y1, x2, y2);
    if (op.box.empty()) return;
    op.x1 = op.box.left, op.y1 = op.box.top, op.x2 = op.box.right, op.y2 = op.box.bottom;
    cover(op.box);
    if (op.box == kSurface) {
        // The whole surface in one colour: a new background.
        forgetAll();
        background_ = colour;
        return;
    }
    add(std::move(op));
}

void Drawing::line(int x1, int y1, int x2, int y2, std::uint8_t colour, bool thick) {
    FigureOp op;
    op.kind = FigureOp::Kind::Line;
    op.colour = colour;
    op.thick = thick;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.box = boxOf(x1, y1, x2, y2, thick ? 1 : 0);
    add(std::move(op));
}

void Drawing::pixel(int x, int y, std::uint8_t colour) {
    FigureOp op;
    op.kind = FigureOp::Kind::Pixel;
    op.colour = colour;
    op.x1 = x, op.y1 = y;
    op.box = boxOf(x, y, x, y);
    add(std::move(op));
}

void Drawing::circle(int x, int y, int radius, std::uint8_t colour, bool thick) {
    if (radius < 0) return;
    FigureOp op;
    op.kind = FigureOp::Kind::Circle;
    op.colour = colour;
    op.thick = thick;
    op.x1 = x, op.y1 = y, op.x2 = radius;
    const long long reach = static_cast<long long>(radius) + 1;
    op.box = boxOf(x - reach, y - reach, x + reach, y + reach);
    add(std::move(op));
}

void Drawing::arc(int x, int y, int startAngle, int endAngle, int radius, std::uint8_t colour,
                  bool thick) {
    if (radius < 0) return;
    FigureOp op;
    op.kind = FigureOp::Kind::Arc;
    op.colour = colour;
    op.thick = thick;
    op.x1 = x, op.y1 = y, op.x2 = radius, op.a0 = startAngle, op.a1 = endAngle;
    const long long reach = static_cast<long long>(radius) + 1;
    op.box = boxOf(x - reach, y - reach, x + reach, y + reach);
    add(std::move(op));
}

void Drawing::text(int x, int y, bool vertical, std::string_view text, std::uint8_t colour,
                   const StrokeFont* font, int magnification) {
    if (text.empty()) return;
    FigureOp op;
    op.kind = FigureOp::Kind::Text;
    op.colour = colour;
    op.vertical = vertical;
    op.x1 = x, op.y1 = y;
    op.font = font;
    op.magnification = std::max(magnification, 1);
    op.text = std::string(text);
    // The box of the ink in text offsets (u along, v down from the top),
    // then turned as text_raster.h turns vertical text.
    long long width = 0, u0 = 0, u1 = 0, v0 = 0, v1 = 0, depth = 0;
    if (font) {
        const StrokeMetrics& m = strokeMetrics(*font, op.magnification);
        for (char c : text) width += m.layout.advance[static_cast<std::uint8_t>(c)];
        u0 = m.u0, u1 = width + m.over, v0 = m.v0, v1 = m.v1, depth = m.layout.depth;
    } else {
        const long long cell = static_cast<long long>(kBitmapCell) * op.magnification;
        width = static_cast<long long>(text.size()) * cell;
        u0 = 0, u1 = width - 1, v0 = 0, v1 = cell - 1, depth = cell - 1;
    }
    if (vertical)
        op.box = boxOf(x - depth + v0, y + width - 1 - u1, x - depth + v1, y + width - 1 - u0);
    else
        op.box = boxOf(x + u0, y + v0, x + u1, y + v1);
    add(std::move(op));
}

void Drawing::imageSaved(int left, int top, int right, int bottom, const void* block) {
    if (!block) return;
    Saved s;
    s.block = block;
    s.box = {left, top, right, bottom};
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    s.content.assign(bytes, bytes + blockBytes(block));
    s.seq = seq_;
    std::erase_if(saved_, [&](const Saved& o) { return o.block == block; });
    if (saved_.size() == kSavedBlocks) saved_.erase(saved_.begin());
    saved_.push_back(std::move(s));
}

void Drawing::keepPixels(const FigureBox& box, const std::uint8_t* pixels) {
    FigureOp op;
    op.kind = FigureOp::Kind::Pixels;
    op.box = box;
    for (int y = box.top; y <= box.bottom; ++y)
        op.pixels.insert(op.pixels.end(), pixels + std::size_t(y) * kFigureWidth + box.left,
                         pixels + std::size_t(y) * kFigureWidth + box.right + 1);
    cover(box);
    add(std::move(op));
}

void Drawing::imagePut(int left, int top, int right, int bottom, const void* block, bool copy,
                       const std::uint8_t* pixels) {
    const FigureBox placed{left, top, right, bottom};
    const FigureBox box = clipped(left, top, right, bottom);
    if (box.empty() || !block) return;
    const auto saved = std::find_if(saved_.begin(), saved_.end(), [&](const Saved& s) {
        return s.block == block && s.box == placed && !s.coveredSince && s.content.size() == blockBytes(block) &&
               std::memcmp(s.content.data(), block, s.content.size()) == 0;
    });
    if (copy && saved != saved_.end()) {
        // The block goes back where it was taken, unchanged: the picture
        // inside it is again what the drawing recorded up to then made.
        // What was drawn since wholly inside it is gone; drawing since that
        // reaches out of it would be cut, so then the pixels are kept.
        // The ops drawn since are the end of ops_, which is in seq order.
        const std::uint64_t since = saved->seq;
        const auto first = static_cast<std::size_t>(
            std::partition_point(ops_.begin(), ops_.end(), [&](const FigureOp& op) { return op.seq <= since; }) -
            ops_.begin());
        bool cut = false;
        for (std::size_t i = first; i < ops_.size() && !cut; ++i)
            cut = !dropped_[i] && ops_[i].box.meets(box) && !ops_[i].box.within(box);
        if (!cut) {
            for (std::size_t i = first; i < ops_.size(); ++i)
                if (!dropped_[i] && ops_[i].box.within(box)) drop(i);
            return;
        }
    }
    keepPixels(box, pixels);
}

}  // namespace ondaviva
