#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/drawing_listener.h"
#include "platform/devices/stroke_font.h"

namespace ondaviva {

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

    const std::vector<FigureOp>& ops() const { return ops_; }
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

    std::vector<FigureOp> ops_;
    std::vector<Saved> saved_;
    std::uint8_t background_ = 0;
    bool started_ = false;
    std::uint64_t seq_ = 0;
    mutable std::vector<std::unique_ptr<StrokeMetrics>> metrics_;
};

// The colour numbers' surface size.
constexpr int kFigureWidth = 640;
constexpr int kFigureHeight = 480;

}  // namespace ondaviva
