#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/devices/drawing_listener.h"
#include "platform/devices/stroke_font.h"

namespace ondaviva {

// The colour numbers' surface size.
constexpr int kFigureWidth = 640;
constexpr int kFigureHeight = 480;

// A box of surface pixels, corners inclusive.
struct FigureBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return left > right || top > bottom; }
    bool within(const FigureBox& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
    bool meets(const FigureBox& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    bool operator==(const FigureBox&) const = default;
};

// One drawing call as the surface received it, with the colour and styles
// it was drawn in.
struct FigureOp {
    enum class Kind : std::uint8_t { Bar, Line, Pixel, Circle, Arc, Text, Pixels };
    Kind kind = Kind::Bar;
    std::uint8_t colour = 0;
    bool thick = false;
    bool vertical = false;  // text
    // Bar, Line: the corners or ends (x1, y1), (x2, y2); Pixel: (x1, y1);
    // Circle, Arc: centre (x1, y1) and radius x2, Arc from angle a0 to a1.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int a0 = 0, a1 = 0;
    // Text: CP437 bytes, in the stroked font (font set) or the 8x8 font.
    const StrokeFont* font = nullptr;
    int magnification = 1;
    std::string text;
    // Pixels: the colour numbers of `box`, row by row (a block put back by
    // putimage that no earlier drawing accounts for).
    std::vector<std::uint8_t> pixels;
    FigureBox box;  // the surface pixels it can touch
    std::uint64_t seq = 0;
};

// The metrics of the stroked font at one magnification, as a recording and
// the vector writers use it.
struct StrokeMetrics {
    const StrokeFont* font = nullptr;
    int magnification = 0;
    StrokeFont::Layout layout;
    int u0 = 0, over = 0, v0 = 0, v1 = 0;  // the ink's reach around a text
};

// The drawing calls that make the picture on the surface now, in order,
// from which the vector writers draw it again. What later drawing covers
// is left out: an opaque bar drops what lies wholly under it, and a block
// put back where getimage took it (the cross cursor's square) drops what
// was drawn inside it since. A block put back that no recorded drawing
// accounts for is kept as its pixels. Fed by SoftwareGraphics
// (setDrawingListener).
class Drawing final : public DrawingListener {
public:
    Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing() override;

    // The recording, in call order. Valid until the next call.
    const std::vector<FigureOp>& ops() const;
    std::uint8_t background() const { return background_; }
    bool started() const { return started_; }
    // The texts recorded in ink `from` take ink `to` (the theme changed the
    // ink of text in the background colour); the texts changed.
    std::vector<const FigureOp*> reinkText(std::uint8_t from, std::uint8_t to);
    // The metrics of `font` at a magnification, worked out once.
    const StrokeMetrics& strokeMetrics(const StrokeFont& font, int magnification) const;

    void cleared(std::uint8_t colour) override;
    void bar(int x1, int y1, int x2, int y2, std::uint8_t colour) override;
    void line(int x1, int y1, int x2, int y2, std::uint8_t colour, bool thick) override;
    void pixel(int x, int y, std::uint8_t colour) override;
    void circle(int x, int y, int radius, std::uint8_t colour, bool thick) override;
    void arc(int x, int y, int startAngle, int endAngle, int radius, std::uint8_t colour,
             bool thick) override;
    void text(int x, int y, bool vertical, std::string_view text, std::uint8_t colour,
              const StrokeFont* font, int magnification) override;
    void imageSaved(int left, int top, int right, int bottom, const void* block) override;
    void imagePut(int left, int top, int right, int bottom, const void* block, bool copy,
                  const std::uint8_t* pixels) override;

private:
    struct Saved {
        const void* block = nullptr;
        FigureBox box;
        std::vector<std::uint8_t> content;
        std::uint64_t seq = 0;
        bool coveredSince = false;  // recorded drawing inside it was dropped after it was saved
    };
    void add(FigureOp op);
    // Drops the recorded drawing that lies wholly inside box.
    void cover(const FigureBox& box);
    void keepPixels(const FigureBox& box, const std::uint8_t* pixels);
    // Marks ops_[i] dropped; it leaves ops_ at the next compaction.
    void drop(std::size_t i);
    // The tile (below) that holds the top left corner of box.
    static std::size_t tileOf(const FigureBox& box);
    // Takes the dropped ops out of ops_ and out of the indexes.
    void compact() const;
    // Builds the indexes again from ops_ (after ops changed colour).
    void reindex() const;
    void forgetAll();

    // Every op recorded since the surface was last cleared (or all of it
    // painted in one colour), in call order and so in increasing seq, the
    // dropped ones among them until the next compaction: dropping is then
    // only a mark, and the indexes can hold positions in ops_. Compacted
    // when the dropped ones outnumber the others, and before ops() hands
    // the recording out (hence mutable: ops() only tidies, what it shows
    // is the same).
    mutable std::vector<FigureOp> ops_;
    mutable std::vector<bool> dropped_;  // beside ops_
    mutable std::size_t droppedCount_ = 0;
    // The repeated call: positions in ops_ of the live ops by a hash of
    // the fields drawsTheSame compares (Pixels ops are not listed). A list
    // may still hold dropped ops; add() leaves them out as it reads it.
    mutable std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> sameCall_;
    // The cover of a box: positions in ops_ of the ops by the tile of the
    // surface that holds their box's top left corner (an op wholly within
    // a box starts in one of the tiles the box meets). A tile may still
    // hold dropped ops; cover() leaves them out as it reads it.
    static constexpr int kTile = 16;
    static constexpr int kTileColumns = (kFigureWidth + kTile - 1) / kTile;
    static constexpr int kTileRows = (kFigureHeight + kTile - 1) / kTile;
    mutable std::array<std::vector<std::uint32_t>, kTileColumns * kTileRows> tiles_;
    // (What was drawn since a block was saved needs no index: it is the
    // end of ops_, found by seq.)

    std::vector<Saved> saved_;
    std::uint8_t background_ = 0;
    bool started_ = false;
    std::uint64_t seq_ = 0;
    mutable std::vector<std::unique_ptr<StrokeMetrics>> metrics_;
};

}  // namespace ondaviva
