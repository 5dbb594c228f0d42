#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/devices/graphics.h"
#include "platform/devices/surface.h"

namespace ondaviva {

class Console;
class DrawingListener;
class StrokeFont;

// The one software implementation of the graphics services, shared by every
// backend. initgraph asks the backend to open its display (openDisplay); when
// that fails, the next operation writes "Graphics error: graphics not
// initialized (use initgraph)" and a line end on the console and throws
// ProgramExit{1}. closegraph gives the display back to the text screen
// (Console::blankScreen).
//
// Text: font 2 is the small stroked font (stroke_font.h), read at its first
// selection and kept; any other font, and font 2 when its data cannot be
// read, is the 8x8 bitmap font (font 2 then always at size 1). Horizontal
// text has its top-left corner at (x, y), y being the cap line. Vertical
// text reads bottom to top over rows [y, y + textwidth), with the glyph
// bottoms on column x, so it stands left of x and y = c - textwidth/2
// centres it on row c (text_raster.h).
//
// Image blocks: a 4-byte header (width, height) and one byte per pixel;
// pixels off the surface are stored as 0. Blocks wider or higher than 4096
// pixels are refused: imagesize gives 0, getimage and putimage do nothing.
class SoftwareGraphics final : public Graphics {
public:
    struct Options {
        // Asked at every initgraph: can the display show graphics? The
        // headless runner answers from --no-display, the window backend by
        // opening its window.
        std::function<bool()> openDisplay = [] { return true; };
        // Folder of the stroked font data; empty: the packaged default.
        std::string fontDirectory;
    };

    SoftwareGraphics(Console& console, Options options);
    ~SoftwareGraphics() override;

    // The stroked font's three sets themselves (rowmans.jhf, greek.jhf,
    // cyrillic.jhf, kept by the caller), read instead of the folder's files
    // (the page carries them in its memory). Before the first initgraph.
    void useStrokeFontSets(std::string_view latinSet, std::string_view greekSet, std::string_view cyrillicSet) {
        latinFontSet_ = latinSet;
        greekFontSet_ = greekSet;
        cyrillicFontSet_ = cyrillicSet;
    }

    void initgraph(int driver, int mode, std::string_view driverPath) override;
    void closegraph() override;
    void setcolor(int colour) override;
    void setlinestyle(int style, unsigned pattern, int thickness) override;
    void setfillstyle(int pattern, int colour) override;
    void bar(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void putpixel(int x, int y, int colour) override;
    void circle(int x, int y, int radius) override;
    void arc(int x, int y, int startAngle, int endAngle, int radius) override;
    void settextstyle(int font, int direction, int size) override;
    void outtextxy(int x, int y, std::string_view text) override;
    int textwidth(std::string_view text) override;
    unsigned imagesize(int x1, int y1, int x2, int y2) override;
    void getimage(int x1, int y1, int x2, int y2, void* buffer) override;
    void putimage(int x, int y, const void* buffer, int mode) override;

    // For the backends and tests.
    bool isOpen() const { return open_; }
    const Surface& surface() const { return surface_; }
    std::uint64_t revision() const { return revision_; }  // grows at every change
    // Told of every change to the surface from now on (null: none).
    void setDrawingListener(DrawingListener* listener) { listener_ = listener; }
    // Draws a text drawn before again, in another ink (the theme changed
    // the ink of text in the background colour), with the font (null: the
    // 8x8 font) and magnification it was drawn in; the listener is not told.
    void redrawText(int x, int y, bool vertical, std::string_view text, std::uint8_t colour,
                    const StrokeFont* font, int magnification);

private:
    struct State;
    // Writes the "graphics not initialized" message and ends the program
    // unless the surface is open.
    void requireOpen();
    // Tells the listener of a block put at (x, y).
    void imagePut(int x, int y, int width, int height, const void* buffer, bool copy);
    Console& console_;
    Options options_;
    std::string_view latinFontSet_, greekFontSet_, cyrillicFontSet_;
    Surface surface_;
    bool open_ = false;
    bool failed_ = false;
    std::uint64_t revision_ = 0;
    DrawingListener* listener_ = nullptr;
    std::unique_ptr<State> state_;  // current colour, styles, loaded font
};

}  // namespace ondaviva
