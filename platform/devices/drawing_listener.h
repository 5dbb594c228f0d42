#pragma once

#include <cstdint>
#include <string_view>

namespace ondaviva {

class StrokeFont;

// Told of every change SoftwareGraphics makes to its surface, with the
// colours, styles and font it resolved for it: what a recording of the
// drawing (platform/figures/drawing.h) needs to draw the same picture again
// as vectors. Boxes are in surface pixels, corners inclusive, in any order
// the call gave them; text is CP437 bytes.
class DrawingListener {
public:
    virtual ~DrawingListener() = default;

    virtual void cleared(std::uint8_t colour) = 0;  // the whole surface, at initgraph
    virtual void bar(int x1, int y1, int x2, int y2, std::uint8_t colour) = 0;
    virtual void line(int x1, int y1, int x2, int y2, std::uint8_t colour, bool thick) = 0;
    virtual void pixel(int x, int y, std::uint8_t colour) = 0;
    virtual void circle(int x, int y, int radius, std::uint8_t colour, bool thick) = 0;
    virtual void arc(int x, int y, int startAngle, int endAngle, int radius, std::uint8_t colour,
                     bool thick) = 0;
    // Text in the stroked font at a magnification, or (font null) in the 8x8
    // bitmap font at that magnification; placed as text_raster.h places it.
    virtual void text(int x, int y, bool vertical, std::string_view text, std::uint8_t colour,
                      const StrokeFont* font, int magnification) = 0;
    // getimage saved the block left..right, top..bottom into `block`.
    virtual void imageSaved(int left, int top, int right, int bottom, const void* block) = 0;
    // putimage wrote the block at left..right, top..bottom (clipped to the
    // surface, which now holds the result in `pixels`, 640 a row): copied
    // from `block` when `copy`, else combined with what was there.
    virtual void imagePut(int left, int top, int right, int bottom, const void* block, bool copy,
                          const std::uint8_t* pixels) = 0;
};

}  // namespace ondaviva
