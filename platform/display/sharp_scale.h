#pragma once

// Showing the 640x480 picture larger than itself on a screen of any size:
// where it stands, how large, and its pixels at that size. At a whole-number
// scale every picture pixel becomes a square of identical screen pixels.
// Between whole numbers the picture still takes all the room there is and
// stays sharp: a screen pixel mixes at most two neighbouring picture pixels
// across each axis, so an edge is soft over one screen pixel at most, and
// every picture column and row keeps the same width on screen.
#include <cstdint>
#include <vector>

namespace ondaviva {

// Where a picture stands in a screen area, in the area's pixels.
struct PictureFit {
    int left = 0, top = 0, width = 0, height = 0;
    int wholeScale = 0;  // the whole-number scale, or 0 between whole numbers
};

// The largest size that fits a width x height area with the picture's
// proportions, centred. wholeOnly keeps to whole-number scales (black bars
// around); so does a picture that fits its area at a whole number exactly.
// An area smaller than the picture shows it at scale 1, centred (cut off).
PictureFit fitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight,
                      bool wholeOnly);

// The place in the picture shown at the centre of a screen pixel of the
// area (fractional: picture column c covers [c, c + 1)), for a pointer on
// the screen. It is the place the scaled pixels below are mixed from: the
// picture pixel it falls in is the one that colours most of the screen
// pixel. inside is false where the picture is not shown (black bars, or
// beyond the area); x and y then lie beyond the picture's edges.
struct PicturePoint {
    double x = 0, y = 0;
    bool inside = false;
};
PicturePoint picturePointAt(const PictureFit& fit, int pictureWidth, int pictureHeight,
                            int screenX, int screenY);

// How a screen pixel between two picture pixels is mixed.
enum class ScaleFilter {
    // The share of the screen pixel each picture pixel covers.
    Coverage,
    // Enlarged by the next whole number with each pixel repeated, then
    // shrunk to the size with linear filtering.
    RepeatThenLinear,
};

// The pixels of a picture (32 bits a pixel, any byte order: each byte is
// mixed on its own) shown at a size at least its own.
class SharpScaler {
public:
    // Settles the mixing for a source of sourceWidth x sourceHeight shown
    // at width x height (each at least the source's).
    void configure(int sourceWidth, int sourceHeight, int width, int height,
                   ScaleFilter filter = ScaleFilter::Coverage);

    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // The shown pixels that depend on the source box x1..x2, y1..y2
    // (inclusive, within the source).
    Rect affected(int x1, int y1, int x2, int y2) const;

    // Writes the shown pixels of `part` (within the shown size) to `to`,
    // whose first pixel is the shown picture's top left corner; pitches in
    // pixels.
    void scale(const std::uint32_t* from, int fromPitch, std::uint32_t* to, int toPitch,
               const Rect& part) const;

    int width() const { return static_cast<int>(columns_.size()); }
    int height() const { return static_cast<int>(rows_.size()); }

    // One screen column (or row): the first of the two source pixels it
    // mixes and the weight of the second, out of 256 (0: the first alone).
    struct Tap {
        int first = 0;
        int weight = 0;
    };
    const std::vector<Tap>& columns() const { return columns_; }
    const std::vector<Tap>& rows() const { return rows_; }

private:
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    mutable std::vector<std::uint32_t> upper_, lower_;  // a shown row of each source row mixed
};

}  // namespace ondaviva
